/*
 * Tests DataParms as reached through a RecordingBlock. Each test registers parameters with
 * handlers of the block, sets values, and compares the handler calls the block records in calls as
 * text such as "P:A [1] = 1". The fixture gives every test a fresh block and a reference to its
 * DataParms, so registrations never carry over between tests. The tests cover a handler shared by
 * several parameters, an update order between two handlers, restoring the previous value when a
 * handler refuses a new one, the texts of validation and registry errors, and equality of handler
 * functors.
 */
#include "testblock.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class DataParmsTest : public ::testing::Test
{
protected:
    // Wraps one real number in a one-element AFData; the tests hand the raw pointer straight on
    // and never delete it themselves.
    AFData *real(double v) { return new AFData(std::vector<double>{ v }); }

    RecordingBlock block;
    // Members are initialised in declaration order, so this reference must follow block or it
    // would bind to an object not yet constructed.
    DataParms &parms = block.dataParms();
};

} // namespace

TEST_F(DataParmsTest, SharedHandlerWaitsForAllItsParametersThenReappliesAll)
{
    block.registerWith("A", &RecordingBlock::handlerP);
    block.registerWith("B", &RecordingBlock::handlerP);
    // While B, which shares handlerP, still has no value, SetDataParm returns false, nothing is
    // called and B is reported pending.
    EXPECT_FALSE(parms.SetDataParm("A", real(1)));
    EXPECT_TRUE(block.calls.empty());
    EXPECT_TRUE(parms.IsDataParmPending("B"));
    // Once B arrives the call returns true and the handler runs for each of its parameters, in
    // registration order.
    EXPECT_TRUE(parms.SetDataParm("B", real(2)));
    EXPECT_EQ((std::vector<std::string>{ "P:A [1] = 1", "P:B [1] = 2" }), block.calls);
    block.calls.clear();
    // A later change to B alone reapplies the handler to every parameter it serves, the changed
    // one first: B, then A.
    parms.SetDataParm("B", real(3));
    EXPECT_EQ((std::vector<std::string>{ "P:B [1] = 3", "P:A [1] = 1" }), block.calls);
}

TEST_F(DataParmsTest, DependentRunsAfterItsPrerequisite)
{
    block.registerWith("P1", &RecordingBlock::handlerP);
    block.registerWith("D1", &RecordingBlock::handlerD);
    // The first functor runs after the second, as the calls below show: handlerD waits for and
    // follows handlerP.
    parms.SetUpdateOrder(std::make_unique<DataParmFunctor<RecordingBlock>>(&block, &RecordingBlock::handlerD),
                         std::make_unique<DataParmFunctor<RecordingBlock>>(&block, &RecordingBlock::handlerP));
    parms.SetDataParm("D1", real(5));
    EXPECT_TRUE(block.calls.empty()); // P1 has no value yet
    parms.SetDataParm("P1", real(1));
    EXPECT_EQ((std::vector<std::string>{ "P:P1 [1] = 1", "D:D1 [1] = 5" }), block.calls);
    block.calls.clear();
    // Changing only the prerequisite reruns the dependent with its unchanged value 5.
    parms.SetDataParm("P1", real(2));
    EXPECT_EQ((std::vector<std::string>{ "P:P1 [1] = 2", "D:D1 [1] = 5" }), block.calls);
}

TEST(DataParms, RejectedValueRestoresThePreviousOneAndMirror)
{
    // Refused with a text, or memory running out in the handler.
    const struct
    {
        const char *value;
        const char *failure;
    } refusals[] = { { "bad", "refused" }, { "nomemory", "std::bad_alloc" } };
    for (const auto &refusal : refusals) {
        // A fresh block per row, so the second row does not find A and First already registered.
        RecordingBlock block;
        DataParms &parms = block.dataParms();
        // The refused value must throw; reaching ADD_FAILURE means it was accepted.
        const auto refuse = [&](const char *name) {
            try {
                parms.SetDataParm(name, new AFData(refusal.value));
                ADD_FAILURE() << refusal.value << " accepted";
            } catch (const std::exception &e) {
                EXPECT_STREQ(refusal.failure, e.what());
            }
        };
        const double *mirror = nullptr;
        // The third argument is a pointer the registration keeps aimed at the parameter's current
        // reals; the checks below follow it through each refusal.
        block.registerWith("A", &RecordingBlock::handlerP, &mirror);
        parms.SetDataParm("A", new AFData(std::vector<double>{ 4 }));
        ASSERT_NE(nullptr, mirror);
        EXPECT_EQ(4.0, *mirror);
        refuse("A");
        // After the refusal the old value 4 is back both in the parameter and behind the mirror.
        EXPECT_EQ(4.0, parms.GetDataParm("A")->reals[0]) << refusal.value;
        EXPECT_EQ(4.0, *mirror) << refusal.value;
        EXPECT_TRUE(parms.IsDataParmPending("A")) << refusal.value; // stays dirty, tried again later
        // First has no value before its refusal, so afterwards it again has none.
        block.registerWith("First", &RecordingBlock::handlerD, &mirror);
        refuse("First");
        EXPECT_EQ(nullptr, parms.GetDataParm("First")) << refusal.value;
        EXPECT_EQ(nullptr, mirror) << refusal.value; // never left pointing into a released value
    }
}

TEST_F(DataParmsTest, ValidationAndRegistryTexts)
{
    // T gets DataType, Min and Max; each case below breaks exactly one of them.
    parms.RegisterDataParm("T", std::make_unique<DataParm>("T", nullptr));
    parms.SetParameterProperty("T", "DataType", real(2));
    parms.SetParameterProperty("T", "Min", real(0));
    parms.SetParameterProperty("T", "Max", real(10));
    struct Case { AFData *value; const char *text; };
    const Case cases[] = {
        { new AFData("x"), "Data type mismatch." },
        { real(-0.1), "Data below parameter minimum." },
        { new AFData(std::vector<double>{ 1, 11 }), "Data above parameter maximum." },
    };
    // thrownText runs the lambda and yields the text of what it threw, compared against each
    // case's own message.
    for (const Case &c : cases)
        EXPECT_EQ(c.text, thrownText([&] { parms.SetDataParm("T", c.value); }));
    // 0 equals Min and is accepted, so the minimum is inclusive.
    EXPECT_NO_THROW(parms.SetDataParm("T", real(0)));
    // S has a Min but no DataType, so a string value fails on Min instead of on its type.
    parms.RegisterDataParm("S", std::make_unique<DataParm>("S", nullptr));
    parms.SetParameterProperty("S", "Min", real(0));
    EXPECT_EQ("Property 'Min' is not valid for non-REAL data types.",
              thrownText([&] { parms.SetDataParm("S", new AFData("x")); }));
    EXPECT_EQ("A data-parameter of name 'T' has already been registered.",
              thrownText([&] { parms.RegisterDataParm("T", std::make_unique<DataParm>("T", nullptr)); }));
    EXPECT_EQ("No data-parameter named 'Z' has been registered.", thrownText([&] { parms.SetDataParm("Z", real(1)); }));
    EXPECT_EQ("No parameter of name 'Z' has been registered.", thrownText([&] { parms.GetDataParm("Z"); }));
    // Property values must be real scalars: complex, two-dimensional and null values each get
    // their own text.
    EXPECT_EQ("Illegal data-type for parameter properies.",
              thrownText([&] { parms.SetParameterProperty("T", "X", new AFData(1, AF_COMPLEX)); }));
    EXPECT_EQ("Dimension > 1 not allowed for parameter properies.",
              thrownText([&] { parms.SetParameterProperty("T", "X", new AFData(AFDims{ 1, 1 }, AF_REAL)); }));
    EXPECT_EQ("NULL-valued parameter-property is not allowed (T.X).",
              thrownText([&] { parms.SetParameterProperty("T", "X", nullptr); }));
    // The missing property is named as parameter$property in the text.
    EXPECT_EQ("No parameter-property of name 'T$Y' has been registered.",
              thrownText([&] { parms.GetParameterProperty("T", "Y"); }));
    // T has held 0 since the accepted call above, so it may no longer be unregistered.
    EXPECT_EQ("A data-parameter may not be unregistered, after it has been given a value.",
              thrownText([&] { parms.UnregisterDataParm("T"); }));
    EXPECT_EQ("A data-parameter of this name has not been registered.", thrownText([&] { parms.UnregisterDataParm("Z"); }));
    std::vector<std::string> names;
    // S comes before T although T was registered first.
    parms.ListDataParms(names);
    EXPECT_EQ((std::vector<std::string>{ "S", "T" }), names); // never "$SampleRate"
    names.clear();
    parms.ListParameterProperties("T", names);
    // Listed DataType, Max, Min, not in the order they were set.
    EXPECT_EQ((std::vector<std::string>{ "DataType", "Max", "Min" }), names);
}

TEST_F(DataParmsTest, FunctorsCompareByBlockAndHandler)
{
    RecordingBlock other;
    DataParmFunctor<RecordingBlock> a(&block, &RecordingBlock::handlerP);
    DataParmFunctor<RecordingBlock> b(&block, &RecordingBlock::handlerP);
    DataParmFunctor<RecordingBlock> c(&other, &RecordingBlock::handlerP);
    DataParmFunctor<RecordingBlock> d(&block, &RecordingBlock::handlerD);
    // Functors are equal only when both block and member match: c differs in the block, d in the
    // handler.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a != d);
    // Bound to the virtual base member, the call reaches the block's override.
    DataParmFunctor<AlgoBase> sampleRate(&block, &AlgoBase::OnSampleRateChanged);
    // A functor is called with the parameter name and the value.
    sampleRate("$SampleRate", AFData(std::vector<double>{ 48000 }));
    EXPECT_EQ("$SampleRate=48000", block.calls.back());
}
