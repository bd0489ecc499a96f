#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// qDebug(), qInfo(), qWarning() and qCritical() compile to nothing in a
// build with QT_NO_DEBUG_OUTPUT (and its kin): whatever a log statement
// calls is then never called. So a log statement may call only what reads:
// the functions below, whose names the program uses for getters and
// formatting alone. A new getter in a log statement is added here; anything
// else is done before the statement and its result logged.
const std::set<std::string> readingCalls = {
    "QFileInfo", "QString::fromLocal8Bit", "c_str", "constData", "errorString", "fileName",
    "first", "getAsString", "int", "numberText", "qPrintable", "qUtf8Printable",
    "serverPort", "size", "std::strerror", "strerror", "unsigned",
};

// The text with comments, string and character literals blanked out (their
// quotes stay), so that a call written inside a message is not taken for one.
std::string codeOnly(const std::string &text)
{
    std::string code;
    code.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            code += '\n';
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t last = end == std::string::npos ? text.size() : end + 2;
            // Line breaks stay, so that the line numbers do.
            code += std::string(std::count(text.begin() + i, text.begin() + last, '\n'), '\n');
            i = last - 1;
        } else if (c == '"' || c == '\'') {
            code += c;
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i) {
                if (text[i] == '\\')
                    ++i;
            }
            code += c;
        } else {
            code += c;
        }
    }
    return code;
}

// From just after a log function's name to the end of its statement.
std::string statementAt(const std::string &code, std::size_t start)
{
    int depth = 0;
    std::size_t i = start;
    for (; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && --depth < 0)
            break;
        else if (c == ';' && depth == 0)
            break;
    }
    return code.substr(start, i - start);
}

// What a log statement does besides reading: a call of a function not
// among readingCalls, an assignment, an increment or a new or delete.
std::vector<std::string> effectsOf(const std::string &statement)
{
    static const std::regex call(R"(([A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)\s*\()");
    static const std::regex change(R"((\+\+|--|<<=|>>=|[-+*/%&|^]=|\bnew\b|\bdelete\b)|[^=!<>](=)[^=])");
    std::vector<std::string> effects;
    for (std::sregex_iterator it(statement.begin(), statement.end(), call), end; it != end; ++it) {
        if (!readingCalls.count((*it)[1]))
            effects.push_back((*it)[1].str() + "()");
    }
    for (std::sregex_iterator it(statement.begin(), statement.end(), change), end; it != end; ++it)
        effects.push_back("\"" + ((*it)[1].matched ? (*it)[1] : (*it)[2]).str() + "\"");
    return effects;
}

bool isNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Every effect inside a log statement of `text`, as "LINE: effect".
std::vector<std::string> effectsInLogStatements(const std::string &text)
{
    static const char *const logFunctions[] = {"qDebug",  "qInfo",  "qWarning",  "qCritical",
                                               "qCDebug", "qCInfo", "qCWarning", "qCCritical"};
    const std::string code = codeOnly(text);
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const std::string name : logFunctions) {
        for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
            const std::size_t start = at + name.size();
            if ((at > 0 && isNamePart(code[at - 1])) || (start < code.size() && isNamePart(code[start])))
                continue;
            for (const std::string &effect : effectsOf(statementAt(code, start)))
                found.emplace_back(at, effect);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> lines;
    for (const auto &[at, effect] : found)
        lines.push_back(std::to_string(std::count(code.begin(), code.begin() + at, '\n') + 1) + ": " + effect);
    return lines;
}

std::string readWhole(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogStatements, AnEffectInsideALogStatementIsFoundAndAReadingIsNot)
{
    const struct
    {
        const char *text;
        std::vector<std::string> effects;
    } cases[] = {
        // A refused upload's answer sent from inside the log statement.
        {"void f() {\n  if (!taken)\n    qDebug() << \"not loaded:\" << name\n"
         "             << sendAnswer(Answer::Refused, {problem});\n}\n",
         {"3: sendAnswer()"}},
        {"qDebug() << \"file uploaded:\" << upload->fileName() << QFileInfo(name).size();", {}},
        {"qWarning(\"port %u: %s\", unsigned(port), qPrintable(errorString()));", {}},
        {"qDebug(\"%d done\", ++count);", {"1: \"++\""}},
        {"qInfo() << (state = next);", {"1: \"=\""}},
        {"qDebug() << (a == b) << (a != b) << (a <= b);", {}},
        {"qCritical() << new Widget(parent);", {"1: \"new\"", "1: Widget()"}},
        // Calls named in a message or a comment are no calls.
        {"qDebug(\"then sendAnswer(x); failed\"); // qDebug() << save();", {}},
        {"qWarning() << '(' << reboot(); send();", {"1: reboot()"}},
        // A statement after a log statement is not part of it.
        {"qDebug() << x;\nsendAnswer(a);", {}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(effectsInLogStatements(test.text), test.effects) << test.text;
}

// Every source of the tree, the tests' included.
TEST(LogStatements, NoneInTheTreeHasAnEffect)
{
    const std::filesystem::path root = SOURCE_TREE;
    std::vector<std::string> found;
    int files = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != decltype(it)(); ++it) {
        const std::filesystem::path &path = it->path();
        const std::string name = path.filename().string();
        if (it->is_directory() && (name == "build" || name.front() == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
            continue;
        ++files;
        for (const std::string &effect : effectsInLogStatements(readWhole(path)))
            found.push_back(std::filesystem::relative(path, root).string() + ":" + effect);
    }
    EXPECT_GT(files, 100) << "the tree was not found at " << root;
    std::ostringstream list;
    std::copy(found.begin(), found.end(), std::ostream_iterator<std::string>(list, "\n"));
    EXPECT_TRUE(found.empty()) << "effects inside log statements (do them before, log the result; a getter "
                                  "goes into readingCalls):\n"
                               << list.str();
}

} // namespace
