#ifndef PLATFORM_SIMBOARD_BOARDCONFIG_H
#define PLATFORM_SIMBOARD_BOARDCONFIG_H

#include <map>
#include <mutex>
#include <string>

// The knobs of the simulated board: `key=value` lines of <dir>/board.conf.
// Lines starting with '#' and blank lines are ignored; unknown keys are warned
// about on standard error and otherwise kept. Every known key has a default in
// the knob table (boardknobs.cpp) and a line in docs/simboard.md. A table key
// may hold "<n>", which stands for any decimal number ("gpio.<n>" covers
// "gpio.5"); an exact entry wins over a pattern. Values may be read and set
// from several threads.
class BoardConfig
{
public:
    BoardConfig() = default;
    BoardConfig(const BoardConfig &other);
    BoardConfig &operator=(const BoardConfig &other);
    void load(const std::string &file);
    void parse(const std::string &text);

    // The knob's value, its table default when board.conf does not set it,
    // or `fallback` for a key that is not in the table either.
    std::string value(const std::string &key, const std::string &fallback = std::string()) const;
    // Decimal, or hexadecimal with 0x; anything else is warned about and
    // gives `fallback`.
    long long intValue(const std::string &key, long long fallback = 0) const;
    double doubleValue(const std::string &key, double fallback = 0.0) const;
    bool contains(const std::string &key) const;

    // Tests steer knobs directly.
    void set(const std::string &key, const std::string &value);

    static const char *defaultValue(const std::string &key);
    static bool isKnown(const std::string &key);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_values;
};

struct BoardKnob
{
    const char *key;
    const char *defaultValue;
};

extern const BoardKnob boardKnobs[];
extern const int boardKnobCount;

#endif
