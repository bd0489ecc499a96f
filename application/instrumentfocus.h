#ifndef APPLICATION_INSTRUMENTFOCUS_H
#define APPLICATION_INSTRUMENTFOCUS_H

#include <QString>

// The instrument focus remembered across rebuilds of the measuring screen:
// the preset it belongs to, and the group name and class name of the
// focused instrument.
class InstrumentFocus
{
public:
    const QString &preset() const { return m_preset; }
    void setPreset(const QString &preset) { m_preset = preset; }
    const QString &group() const { return m_group; }
    void setGroup(const QString &group) { m_group = group; }
    const QString &instrumentClass() const { return m_instrumentClass; }
    void setInstrumentClass(const QString &className) { m_instrumentClass = className; }

private:
    QString m_preset;
    QString m_group;
    QString m_instrumentClass;
};

#endif
