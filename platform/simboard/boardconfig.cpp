/*
 * Holds the board knobs in a map guarded by m_mutex and answers lookups from it. load reads the
 * whole file and passes it to parse. parse trims each line, splits it at the first '=', warns on
 * standard error and stores every key, known or not; a later line for the same key overwrites an
 * earlier one. value looks in the map first and then in the knob table through defaultValue.
 * intValue and doubleValue turn empty or malformed text into the caller's fallback.
 */
#include "platform/simboard/boardconfig.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Text that is all whitespace becomes the empty string.
std::string trimmed(const std::string &s)
{
    const char *ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// True when `key` matches the table key `pattern`, in which "<n>" stands for
// one or more decimal digits.
bool matchesPattern(const std::string &pattern, const std::string &key)
{
    const std::string number = "<n>";
    size_t at = pattern.find(number);
    if (at == std::string::npos)
        return pattern == key;
    const std::string head = pattern.substr(0, at);
    const std::string tail = pattern.substr(at + number.size());
    // The key must be longer than head plus tail, so at least one digit sits between them. For
    // "gpio.<n>", "gpio.5" matches, while "gpio." and "gpio.failfpga" do not.
    if (key.size() <= head.size() + tail.size() || key.compare(0, head.size(), head) != 0
        || key.compare(key.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (size_t i = head.size(); i < key.size() - tail.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
    }
    return true;
}

} // namespace

BoardConfig::BoardConfig(const BoardConfig &other)
{
    // Only the source is locked; the new object's own mutex starts fresh.
    std::lock_guard<std::mutex> lock(other.m_mutex);
    m_values = other.m_values;
}

BoardConfig &BoardConfig::operator=(const BoardConfig &other)
{
    if (this == &other)
        return *this;
    // The copy is taken under the source's lock and swapped in under this object's lock, so the
    // two mutexes are never held together.
    std::map<std::string, std::string> values;
    {
        std::lock_guard<std::mutex> lock(other.m_mutex);
        values = other.m_values;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.swap(values);
    return *this;
}

void BoardConfig::load(const std::string &file)
{
    std::ifstream in(file);
    // A missing file leaves the current values as they are, with no warning.
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    parse(text.str());
}

void BoardConfig::parse(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        // The split is at the first '=', so "a=b=c" sets a to "b=c".
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "warning: board.conf line %d: no '=' in \"%s\"\n", number, line.c_str());
            continue;
        }
        std::string key = trimmed(line.substr(0, eq));
        if (!isKnown(key))
            std::fprintf(stderr, "warning: board.conf line %d: unknown key \"%s\"\n", number, key.c_str());
        set(key, trimmed(line.substr(eq + 1)));
    }
}

const char *BoardConfig::defaultValue(const std::string &key)
{
    // The exact pass comes first, so "gpio.92" gets "1" rather than the "0" of "gpio.<n>".
    for (int i = 0; i < boardKnobCount; ++i) {
        if (key == boardKnobs[i].key)
            return boardKnobs[i].defaultValue;
    }
    for (int i = 0; i < boardKnobCount; ++i) {
        if (matchesPattern(boardKnobs[i].key, key))
            return boardKnobs[i].defaultValue;
    }
    return nullptr;
}

bool BoardConfig::isKnown(const std::string &key)
{
    return defaultValue(key) != nullptr;
}

bool BoardConfig::contains(const std::string &key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.count(key) != 0;
}

void BoardConfig::set(const std::string &key, const std::string &value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = value;
}

std::string BoardConfig::value(const std::string &key, const std::string &fallback) const
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_values.find(key);
        if (it != m_values.end())
            return it->second;
    }
    const char *def = defaultValue(key);
    // A key set to an empty value returns that empty string, not the table default.
    return def ? std::string(def) : fallback;
}

long long BoardConfig::intValue(const std::string &key, long long fallback) const
{
    const std::string text = value(key);
    // An empty value gives the fallback without a warning.
    if (text.empty())
        return fallback;
    // A leading zero is no octal prefix: "010" is ten, as a reader expects.
    const size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // The 0x check skips a sign: "0x4000" reads as 16384 and "-0x10" as -16.
    const bool hex = text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0;
    char *end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    // Trailing text such as "12abc", or an out-of-range value, is warned about and gives the
    // fallback.
    if (!end || *end != '\0' || errno == ERANGE) {
        std::fprintf(stderr, "warning: board.conf: \"%s\" is not a number for \"%s\"\n", text.c_str(), key.c_str());
        return fallback;
    }
    return v;
}

double BoardConfig::doubleValue(const std::string &key, double fallback) const
{
    const std::string text = value(key);
    if (text.empty())
        return fallback;
    char *end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Trailing text such as "1.5dB" is warned about and gives the fallback.
    if (!end || *end != '\0') {
        std::fprintf(stderr, "warning: board.conf: \"%s\" is not a number for \"%s\"\n", text.c_str(), key.c_str());
        return fallback;
    }
    return v;
}
