#ifndef TESTS_INSTRUMENTVIEW_FIXEDRATEHOST_H
#define TESTS_INSTRUMENTVIEW_FIXEDRATEHOST_H

#include "instrumentview/instrumentviewhost.h"

// A views' host whose frame rate is measured at a fixed number of frames a
// second, installed while it lives; no root, groups or button areas.
class FixedFrameRate : public InstrumentViewHost
{
public:
    explicit FixedFrameRate(int rate) : m_rate(rate) { install(this); }
    ~FixedFrameRate() override { install(nullptr); }
    int framesPerSecondRounded() const override { return m_rate; }
    Widget *instrumentRoot() const override { return nullptr; }
    void viewPressed(InstrumentView *) override {}
    void addButtonArea(const void *, int, int, int, int) override {}
    void removeButtonArea(const void *) override {}
    QString groupName(const InstrumentGroup *) const override { return QString(); }
    int groupIdentifierColorIndex(const InstrumentGroup *) const override { return 0; }

    int m_rate;
};

#endif
