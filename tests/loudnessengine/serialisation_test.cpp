/*
 * Tests the AFData value type and its byte protocol over an in-memory AFDataQueue, covering
 * printing, copying, equality, the encoded form, commands, and the protocol errors raised on
 * malformed streams. The helpers at the top get a value's bytes by sending it through a fresh
 * queue and reading the queue dry. They also push raw reals to forge headers and catch the
 * AFStringException text a decode raises. The exception tests check printing, that formatted error
 * texts are owned, that a thrown text survives other failures formatted while it unwinds, and
 * formatting from two threads. The last test decodes every stored mode-table record and checks
 * that it re-encodes to the same bytes.
 */
#include "loudnessengine/algorithm/modetable.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/afdataqueue.h"
#include "loudnessengine/framework/afexception.h"
#include "loudnessengine/framework/checkidentifier.h"
#include "loudnessengine/framework/dataparms.h"
#include "loudnessengine/framework/formaterrortext.h"
#include "testblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The queue starts empty and exactly queue.size() bytes are read back, so the result is the whole
// encoding of this one value and nothing more.
std::vector<unsigned char> bytesOf(const AFData &data)
{
    AFDataQueue queue;
    queue.SendAFData(&data);
    std::vector<unsigned char> bytes(queue.size());
    queue.Read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

// Each number is sent as a raw real, so a test can write a header field by field with values that
// no encoder would produce, such as a negative nDim.
void queueNumbers(AFDataQueue &queue, const std::vector<double> &numbers)
{
    for (double n : numbers)
        queue.SendReal(n);
}

// The decoded value, if any, is freed at once by the unique_ptr. Exceptions other than
// AFStringException, such as AFSocketException, pass through to the caller.
std::string protocolError(AFDataQueue &queue)
{
    try {
        std::unique_ptr<AFData> data(queue.RecvAFData());
    } catch (const AFStringException &e) {
        return e.Text();
    }
    return "no error";
}

// Counts each Write while still passing the bytes to the base queue, so a test can see how many
// separate writes one SendAFData makes.
class CountingQueue : public AFDataQueue
{
public:
    int Write(const void *bytes, int length) override
    {
        ++writes;
        return AFDataQueue::Write(bytes, length);
    }
    int writes = 0;
};

} // namespace

TEST(AFDataText, PrintsAsDocumented)
{
    struct Case { AFData data; const char *text; };
    // This type code prints only its dimensions and an empty value list, as the last case expects.
    AFData unknown(AFDims{ 2 }, 9);
    const Case cases[] = {
        { AFData(), "[0] = (empty real-type)" },
        { AFData("Linear"), "[1] = 'Linear'" },
        { AFData(std::vector<double>{ 0.5, 1, 2.25 }), "[3] = 0.5, 1, 2.25" },
        { AFData("name", 2.0), "[2] = string[1], real[1]" },
        { AFData(AFDims{ 2, 0 }, AF_REAL), "[2 x 0] = (empty real-type)" },
        { AFData(std::vector<double>{ 1e-06, 1234567, 12345678 }), "[3] = 1e-06, 1234567, 1.234568e+07" },
        { unknown, "[2] = " },
    };
    for (const Case &c : cases) {
        std::string text;
        c.data.ToString(text);
        EXPECT_EQ(c.text, text);
    }
    // Only fifty of the fifty-one strings are printed: the first after the dimensions, then 49
    // joined by commas without spaces, then "..." marks the cut.
    AFData strings(std::vector<std::string>(51, "a"));
    std::string expected = "[51] = 'a'";
    for (int i = 1; i < 50; ++i)
        expected += ",'a'";
    std::string text;
    strings.ToString(text);
    EXPECT_EQ(expected + "...", text);
    // The free function accepts a null pointer and overwrites the same string with "(null)".
    AFDataToString(nullptr, text);
    EXPECT_EQ("(null)", text);
}

TEST(AFDataObject, ShapesCopiesAndEquality)
{
    const AFData scalar(std::vector<double>{ 3.0 });
    EXPECT_TRUE(scalar.IsRealScalar());
    EXPECT_TRUE(scalar.IsRealVector());
    // A real value with no elements is neither a scalar nor a vector, yet IsEmpty is true.
    const AFData empty(0, AF_REAL);
    EXPECT_FALSE(empty.IsRealScalar());
    EXPECT_FALSE(empty.IsRealVector());
    EXPECT_TRUE(empty.IsEmpty());

    // Only the first of the two child slots is filled, so the copy starts equal to the parent.
    AFData parent(AFDims{ 2 }, AF_RECURSIVE);
    parent.children[0] = new AFData("x");
    AFData copy(parent);
    EXPECT_TRUE(copy == parent);
    // Changing the copy's second slot makes the two differ, so the copy has child slots of its own
    // rather than the parent's.
    copy.children[1] = new AFData("y");
    EXPECT_TRUE(copy != parent);
    // Assigned to itself through a second name, as aliasing callers do.
    const AFData &same = parent;
    // Assignment from an alias of itself must leave the first child readable afterwards.
    parent = same;
    EXPECT_EQ("x", parent.children[0]->strings[0]);
    // A NaN real makes a value unequal to its own copy, so equality follows floating-point
    // comparison of the reals.
    const AFData nan(std::vector<double>{ std::nan("") });
    EXPECT_FALSE(nan == AFData(nan));
    // The copy of a value with an unknown type keeps its count but has fillPos 0.
    const AFData unknown(AFDims{ 3 }, 7);
    const AFData unknownCopy(unknown);
    EXPECT_EQ(3, unknownCopy.count);
    EXPECT_EQ(0, unknownCopy.fillPos);
}

TEST(Serialisation, ByteFormAndRoundTrips)
{
    // The bytes are compared exactly, and the same table appears again as a stored mode-table
    // record in the last test.
    const std::vector<unsigned char> max = bytesOf(AFData("max"));
    const unsigned char expectedMax[] = { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                                          0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x6D, 0x61, 0x78, 0x00 };
    EXPECT_EQ(std::vector<unsigned char>(expectedMax, expectedMax + sizeof expectedMax), max);
    // An empty real vector still encodes to 24 bytes.
    const std::vector<unsigned char> empty = bytesOf(AFData(std::vector<double>{}));
    const unsigned char expectedEmpty[] = { 0x40, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(std::vector<unsigned char>(expectedEmpty, expectedEmpty + sizeof expectedEmpty), empty);

    // With nine values there are 12 writes: three header writes plus one per value. With ten there
    // are only 4, so ten values go out in a single array write. Both forms must decode to an equal
    // value.
    for (int n : { 9, 10 }) {
        CountingQueue queue;
        const AFData values(std::vector<double>(static_cast<size_t>(n), 0.25));
        queue.SendAFData(&values);
        EXPECT_EQ(n == 10 ? 4 : 12, queue.writes) << n; // type, nDim, size, then the values
        std::unique_ptr<AFData> back(queue.RecvAFData());
        EXPECT_TRUE(*back == values);
    }

    // This mixes a string list that contains an empty string with a complex child. Decoding must
    // consume every byte, so the queue ends empty.
    AFData nested(AFDims{ 2 }, AF_RECURSIVE);
    nested.children[0] = new AFData(std::vector<std::string>{ "a", "" });
    nested.children[1] = new AFData(AFDims{ 1 }, AF_COMPLEX);
    nested.children[1]->complexes[0] = { 1.0, -2.0 };
    AFDataQueue queue;
    queue.SendAFData(&nested);
    std::unique_ptr<AFData> back(queue.RecvAFData());
    EXPECT_TRUE(*back == nested);
    EXPECT_EQ(0u, queue.size());
}

TEST(Serialisation, CommandsRoundTrip)
{
    AFDataQueue queue;
    // ReceiveCmd fills its own vector, so the sent and received values are freed separately, and
    // ClearAFDataVect also empties the vector.
    AFDataVect command = { new AFData("Gain"), new AFData(std::vector<double>{ 6.0 }) };
    queue.SendCmd(command);
    AFDataVect received;
    queue.ReceiveCmd(received);
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ("Gain", received[0]->strings[0]);
    EXPECT_TRUE(*received[1] == *command[1]);
    ClearAFDataVect(command);
    ClearAFDataVect(received);
    EXPECT_TRUE(received.empty());
}

TEST(Serialisation, MalformedInputIsAProtocolErrorNeverACrash)
{
    struct Case { std::vector<double> numbers; const char *error; size_t leftOver; };
    // leftOver is the number of bytes still queued after the failure. Each real is 8 bytes, so 8
    // means one real was unread. The illegal type is reported only after the dimension is read. A
    // NaN type fails on the first field, leaving 16. The bounded cases read the whole header
    // before refusing.
    const Case cases[] = {
        { { 2, -1, 99 }, "Protocol Error: nDim < 0", 8 },
        { { 5, 1, 2, 99 }, "Protocol Error: Illegal data type", 8 },
        // Mended: sizes and counts are bounded, conversions checked.
        { { 2, 1, -3 }, "Protocol Error: dimension size < 0", 0 },
        { { 2, 2, 65536, 65536 }, "Protocol Error: too many elements", 0 },
        { { 2, 1, 1e300 }, "Protocol Error: integer out of range", 0 },
        { { std::nan(""), 1, 1 }, "Protocol Error: integer out of range", 16 },
    };
    for (const Case &c : cases) {
        AFDataQueue queue;
        queueNumbers(queue, c.numbers);
        EXPECT_EQ(c.error, protocolError(queue));
        EXPECT_EQ(c.leftOver, queue.size());
    }

    // The header promises three values but only one follows. Running out of bytes throws an
    // AFSocketException, not a protocol error. The delete only runs if no exception is thrown.
    AFDataQueue truncated;
    queueNumbers(truncated, { 2, 1, 3, 1.0 });
    EXPECT_THROW(delete truncated.RecvAFData(), AFSocketException);

    // The command name arrives, then a negative argument count.
    AFDataQueue command;
    command.SendString("x");
    command.SendReal(-1);
    AFDataVect list;
    try {
        command.ReceiveCmd(list);
        FAIL();
    } catch (const AFStringException &e) {
        EXPECT_STREQ("Protocol Error: nArgs < 0", e.Text());
        // origin() reports the receiving function's signature rather than the caller's.
        EXPECT_STREQ("void AFSocket::ReceiveCmd(AFDataVect&)", e.origin());
    }
    // The name received before the failure stays in the list, so the caller must still free it.
    EXPECT_EQ(1u, list.size());
    ClearAFDataVect(list);

    // A bare AFSocket throws on SendReal but accepts an array of one value.
    AFSocket bare;
    EXPECT_THROW(bare.SendReal(1.0), AFSocketException);
    const double one = 1.0;
    EXPECT_NO_THROW(bare.SendRealArray(&one, 1));
}

TEST(Exceptions, PrintWritesOneLine)
{
    testing::internal::CaptureStderr();
    AFStringException("o", "Protocol Error: nArgs < 0", "").Print();
    EXPECT_EQ("ERROR: Protocol Error: nArgs < 0.\n", testing::internal::GetCapturedStderr());
    // errno is cleared before the exception is built, because with empty text the printed message
    // is strerror(0).
    errno = 0;
    AFSocketException socket("void AFCoreSocket::SendReal(double)", "");
    testing::internal::CaptureStderr();
    socket.Print();
    EXPECT_EQ(std::string("ERROR: ") + std::strerror(0) + ".\n", testing::internal::GetCapturedStderr());
}

TEST(Exceptions, FormattedTextsAreOwnedAndLongOnesCut)
{
    // Each result keeps its own text after later calls, so formatting does not hand out one shared
    // buffer.
    const AFErrorText first = FormatErrorText("The specified block (%s) does not exist.", "A");
    const AFErrorText second = FormatErrorText("The specified block (%s) does not exist.", "B");
    const AFErrorText third = FormatErrorText("%s", "C");
    EXPECT_STREQ("The specified block (A) does not exist.", first.text());
    EXPECT_STREQ("The specified block (B) does not exist.", second.text());
    EXPECT_STREQ("C", third.what());
    const std::string longText(5000, 'x');
    // A 5000-character argument is cut to 4094 characters.
    EXPECT_EQ(4094u, std::strlen(FormatErrorText("%s", longText.c_str()).text()));
    EXPECT_STREQ("Illegal character '-' in identifier 'Gain-2'.",
                 FormatErrorText("Illegal character '%c' in identifier '%s'.", '-', "Gain-2").text());
    // An empty %s prefix adds nothing, and %.0f prints 48000.0 as "48000".
    EXPECT_STREQ("local fs = 48000 Hz", FormatErrorText("%slocal fs = %.0f Hz", "", 48000.0).text());
}

namespace {

// Makes the framework format other failures while a thrown one is still on
// its way to its handler, as a destructor that cleans up through the
// framework does.
class FailuresWhileUnwinding
{
public:
    explicit FailuresWhileUnwinding(std::vector<std::function<void()>> failures)
        : m_failures(std::move(failures))
    {
    }
    // Each failure runs through thrownText, which catches its AFErrorText, so nothing escapes the
    // destructor while another exception unwinds.
    ~FailuresWhileUnwinding()
    {
        for (const std::function<void()> &fail : m_failures)
            thrownText(fail);
    }

private:
    std::vector<std::function<void()>> m_failures;
};

} // namespace

TEST(Exceptions, ThrownTextOutlivesTextsFormattedBeforeTheCatch)
{
    // No parameters are registered, so both the set and the get fail.
    DataParms parms;
    const struct
    {
        std::function<void()> fail;
        const char *text;
    } failures[] = {
        { [] { CheckIdentifier("Gain-2"); }, "Illegal character '-' in identifier 'Gain-2'." },
        { [&] { parms.SetDataParm("Missing", nullptr); }, "No data-parameter named 'Missing' has been registered." },
        { [&] { parms.GetDataParm("Absent"); }, "No parameter of name 'Absent' has been registered." },
    };
    // Each failure is thrown in turn while the other two are formatted and caught in a destructor
    // during unwinding. The caught text must still be the first one.
    for (const auto &thrown : failures) {
        std::vector<std::function<void()>> others;
        for (const auto &other : failures) {
            if (&other != &thrown)
                others.push_back(other.fail);
        }
        const std::string text = thrownText([&] {
            FailuresWhileUnwinding later(others);
            thrown.fail();
        });
        EXPECT_EQ(thrown.text, text);
    }
}

TEST(Exceptions, FormatterIsSafeFromTwoThreads)
{
    bool mixedUp = false;
    // Each thread formats 20000 texts with its own name, and any result missing that name marks
    // the formatter as mixed up.
    auto format = [&mixedUp](const char *name) {
        for (int i = 0; i < 20000; ++i) {
            const AFErrorText error = FormatErrorText("Block %s is not ready because: %s", name, name);
            if (std::strstr(error.text(), name) == nullptr)
                mixedUp = true;
        }
    };
    std::thread a(format, "alpha");
    std::thread b(format, "beta");
    a.join();
    b.join();
    EXPECT_FALSE(mixedUp);
}

TEST(ModeTable, StoredValuesDecodeToTheirOwnLength)
{
    const ModeTable &mode = RmsWinAndDescriptorsMode();
    // The table holds 56 records.
    ASSERT_EQ(56u, mode.records.size());
    const unsigned char max[] = { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,
                                  0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x6D, 0x61, 0x78, 0x00 };
    // Record 12 holds exactly the bytes that AFData("max") encodes to in the byte-form test.
    EXPECT_EQ(std::vector<unsigned char>(max, max + sizeof max), mode.records[12].bytes);
    EXPECT_EQ(24u, mode.records[27].bytes.size());
    EXPECT_EQ(104u, mode.records[55].bytes.size());
    // Each record is written raw, must decode with no bytes left over, and must re-encode to the
    // same bytes.
    for (const ModeRecord &record : mode.records) {
        AFDataQueue queue;
        queue.Write(record.bytes.data(), static_cast<int>(record.bytes.size()));
        std::unique_ptr<AFData> value(queue.RecvAFData());
        EXPECT_EQ(0u, queue.size()) << record.blockName << "." << record.parameterName;
        EXPECT_EQ(record.bytes, bytesOf(*value));
    }
}
