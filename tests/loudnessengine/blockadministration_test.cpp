/*
 * Tests block registration and the shared behaviour of every block, using RecordingBlock from
 * testblock.h, which logs each hook and parameter call into its calls list. The tests cover how
 * the registry assigns IDs and names, and how BlocksAux runs the prepare, start, confirm, run and
 * stop passes over an execution sequence. They also cover channel bounds and execution rate, audio
 * connections and reads, ports, probes, the text dumps, data-parameter defaults and transmitter
 * parameters. Error texts and dump layouts are compared character for character, so any change of
 * wording or spacing must be made here as well.
 */
#include "testblock.h"

#include "loudnessengine/framework/afblockadminbase.h"
#include "loudnessengine/framework/blocksaux.h"
#include "loudnessengine/framework/checkidentifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

// A block without a name gets its type label plus a counter. Two blocks of type Gain become Gain_1
// and Gain_2.
TEST(BlockAdministration, RegistryByIdAndName)
{
    AFBlockAdminBase admin;
    RecordingBlock a, b, fixed, nameless(testConfig(1, 1), 0, 8);
    a.SetNames("", "Gain");
    b.SetNames("", "Gain");
    EXPECT_EQ(1, admin.RegisterBlock(&a));
    EXPECT_EQ(2, admin.RegisterBlock(&b));
    EXPECT_EQ("Gain_1", a.GetName());
    EXPECT_EQ("Gain_2", b.GetName());
    fixed.SetId(17);
    fixed.SetNames("Fixed", "Fixed");
    // A block that already has an ID keeps it, and the table grows to that ID plus one: 17 gives a
    // size of 18.
    EXPECT_EQ(17, admin.RegisterBlock(&fixed));
    EXPECT_EQ(18, admin.blockTableSize());
    // IDs that fall in a gap of the table give null rather than throwing.
    EXPECT_EQ(nullptr, admin.blockAt(10));
    EXPECT_EQ(3, admin.CountBlocks());
    // The next free ID follows the highest one in use, so it is 18 here, not 3.
    EXPECT_EQ(18, admin.RegisterBlock(&nameless));
    EXPECT_EQ("Recording_1", nameless.GetName()); // type label up to its comma
    EXPECT_EQ(17, admin.GetBlockID("Fixed"));
    // Each lookup by an unknown name or ID throws with its own text, and IDs beyond the table get
    // "out of range" instead.
    EXPECT_EQ("The specified block (Nope) does not exist.", thrownText([&] { admin.GetBlockID("Nope"); }));
    EXPECT_EQ("The specified blockID does not exist.", thrownText([&] { admin.GetBlockName(5); }));
    EXPECT_EQ("The block with the specified BlockID does not exist.", thrownText([&] { admin.UnregisterBlock(5); }));
    EXPECT_EQ("BlockID out of range.", thrownText([&] { admin.UnregisterBlock(99); }));
    EXPECT_EQ("An AlgoBase pointer must be provided.", thrownText([&] { admin.RegisterBlock(nullptr); }));
    // ClearBlocks empties the table but leaves the name lookup in place. "Fixed" still resolves to
    // 17, while reading slot 17 now throws std::out_of_range.
    admin.ClearBlocks();
    EXPECT_EQ(17, admin.GetBlockID("Fixed"));
    EXPECT_THROW(admin.blockAt(17), std::out_of_range);
}

// The passes must come in order. Prepare needs a non-empty sequence and blocks that have a sample
// rate. Start needs Prepare, and Confirm reports the first block that gives a not-ready reason.
TEST(BlockAdministration, PassesRunTheHooksInOrderAndRefuseNotReadyBlocks)
{
    AFBlockAdminBase admin;
    RecordingBlock a, b;
    a.SetNames("A", "A");
    b.SetNames("B", "B");
    admin.RegisterBlock(&a);
    admin.RegisterBlock(&b);
    BlocksAux aux(&admin);
    const std::vector<int> sequence = { 1, 2, 1 };
    EXPECT_EQ("A non-empty execution-sequence must first be set.", thrownText([&] { aux.Prepare({}); }));
    EXPECT_EQ("Block A's infrastructure is not ready (did you set the samplerate?)",
              thrownText([&] { aux.Prepare(sequence); }));
    // A sample rate of 0 is refused and leaves the block's rate at -1, its value when unset.
    EXPECT_EQ("Invalid sample-rate.", thrownText([&] { aux.SetSampleRate(0); }));
    EXPECT_EQ(-1.0, a.GetSampleRate());
    aux.SetSampleRate(60);
    EXPECT_EQ("One or more blocks are not ready to run (did you use the Prepare command?)",
              thrownText([&] { aux.Start(sequence); }));
    aux.Prepare(sequence);
    aux.Start(sequence);
    b.notReady = "no coffee";
    EXPECT_EQ("Block B is not ready because: no coffee", thrownText([&] { aux.Confirm(sequence); }));
    b.notReady = nullptr;
    aux.Confirm(sequence);
    aux.Run(sequence);
    aux.Stop(sequence);
    // Only calls from the second round are checked.
    a.calls.clear();
    aux.Prepare(sequence);
    aux.Start(sequence);
    aux.Confirm(sequence);
    aux.Run(sequence);
    EXPECT_EQ((std::vector<std::string>{ "Prepare", "Reset" }), a.calls); // once each, though listed twice
    // After Run, the block is in the Running state.
    EXPECT_EQ(Running, a.GetState());
}

TEST(BlockBase, ChannelBoundsRatesAndDefaults)
{
    // With bounds 1 and 3, a config of 0 or of 4 input channels is refused while the block is
    // being built.
    EXPECT_EQ("Number of input/output channels out of range.",
              thrownText([] { RecordingBlock block(testConfig(0, 1), 1, 3); }));
    EXPECT_EQ("Number of input/output channels out of range.",
              thrownText([] { RecordingBlock block(testConfig(4, 1), 1, 3); }));
    RecordingBlock block(testConfig(3, 1, 4), 1, 3);
    EXPECT_FALSE(block.IsInfrastructureReady());
    block.SetExecutionRate(2.0);
    // With the config's third value of 4, rate 2 gives 8 frames and rate 0.5 gives 4.
    EXPECT_EQ(8, block.GetFrames());
    block.SetExecutionRate(0.5);
    EXPECT_EQ(4, block.GetFrames());
    RecordingBlock source;
    block.ConnectAudio(&source, { 1 }, { 1 });
    // Once an audio connection exists, the execution rate is fixed.
    EXPECT_EQ("Cannot set the execution-rate after making audio-connection(s).",
              thrownText([&] { block.SetExecutionRate(1.0); }));
    block.SetId(3);
    block.SetSampleRate(48000);
    // The block is ready once it has an ID and a sample rate. The rate reaches the block through
    // its parameter path, logged as "$SampleRate=48000".
    EXPECT_TRUE(block.IsInfrastructureReady());
    EXPECT_EQ(48000.0, *block.sampleRateValue());
    EXPECT_EQ("$SampleRate=48000", block.calls.back());

    block.registerWith("Gain", &RecordingBlock::handlerP);
    // A NaN minimum and an empty unit store no property. The default of 1 is delivered through the
    // registered handler only when ApplyDefaults runs.
    block.DescribeDataParm("Gain", std::nan(""), 10, 1, "lin", "");
    EXPECT_FALSE(block.HasParameterProperty("Gain", "Min"));
    EXPECT_FALSE(block.HasParameterProperty("Gain", "Unit"));
    block.ApplyDefaults();
    EXPECT_EQ("P:Gain [1] = 1", block.calls.back());
    // ParseReal reads a leading number and ignores the rest. It gives 0 when no number comes
    // first, and throws std::invalid_argument on blank text.
    EXPECT_EQ(0.5, AlgoBase::ParseReal("0.5x"));
    EXPECT_EQ(0.0, AlgoBase::ParseReal("x"));
    EXPECT_THROW(AlgoBase::ParseReal(" "), std::invalid_argument);
    EXPECT_EQ("1e-06", AlgoBase::FormatReal(1e-06));
    EXPECT_EQ("Gain_2", CheckIdentifier("Gain_2"));
    // CheckIdentifier returns an accepted name unchanged and names the first illegal character it
    // finds.
    EXPECT_EQ("Illegal character '-' in identifier 'Gain-2'.", thrownText([] { CheckIdentifier("Gain-2"); }));
}

TEST(BlockBase, ConnectionsChecksAndReads)
{
    // The source has two outputs and no inputs, the destination has two inputs and one output, and
    // the other block has one of each.
    RecordingBlock source(testConfig(0, 2)), destination(testConfig(2, 1)), other(testConfig(1, 1));
    source.SetId(7);
    destination.SetId(8);
    EXPECT_EQ("nSourceChans must be equal to nDestinationChans.",
              thrownText([&] { destination.ConnectAudio(&source, { 1, 2 }, { 1 }); }));
    EXPECT_EQ(Connected, destination.GetState()); // even after a refused call
    EXPECT_EQ("Source channel out of range.", thrownText([&] { destination.ConnectAudio(&source, { 3 }, { 1 }); }));
    EXPECT_EQ("Destination channel out of range.", thrownText([&] { destination.ConnectAudio(&source, { 1 }, { 0 }); }));
    destination.ConnectAudio(&source, { 2 }, { 1 });
    other.ConnectAudio(&source, { 2 }, { 1 });
    // One output channel may feed several destinations.
    EXPECT_EQ(2u, source.GetOutputConnections(2).size());
    EXPECT_EQ("The specified connection already exists (at least one channel).",
              thrownText([&] { destination.ConnectAudio(&source, { 2 }, { 1 }); }));
    EXPECT_EQ("The specified destination is already connected (at least one channel).",
              thrownText([&] { destination.ConnectAudio(&source, { 1 }, { 1 }); }));
    source.writeOutput(2, 0.75);
    // Reads follow the source's current output at once.
    EXPECT_EQ(0.75, destination.input(1));
    EXPECT_EQ(0.0, destination.input(2)); // unconnected reads 0

    std::string dump;
    destination.DumpAudioConnections(dump);
    // Until the sample rate is set, the dump holds only a note that the infrastructure is missing.
    EXPECT_EQ("(The block's infrastructure is not yet established.)\n\n", dump);
    destination.SetSampleRate(60);
    destination.SetNames("Dest", "Dest");
    destination.DumpAudioConnections(dump);
    // Each input lists its source block and channel, an open input shows as ground and an output
    // without destinations shows "(none)".
    EXPECT_EQ("Audio-connections for block 'Dest':\nInputs: \n\tchan. 1 <-- bl. 7 ch-2\n\tchan. 2 <-- (ground)\n"
              "Outputs: \n\tchan. 1 --> (none)\n\n",
              dump);
    destination.DisconnectAudio(&source, { 2 }, { 1 });
    // After disconnecting, the input reads 0 again, and disconnecting a second time throws.
    EXPECT_EQ(0.0, destination.input(1));
    EXPECT_EQ("The specified connection does not exist (at least one channel).",
              thrownText([&] { destination.DisconnectAudio(&source, { 2 }, { 1 }); }));
    // GetInputConnection checks the channel against the block's two inputs.
    EXPECT_EQ("Channel out of range", thrownText([&] { destination.GetInputConnection(3); }));
}

TEST(BlockBase, PortsProbesAndDumps)
{
    RecordingBlock block(testConfig(2, 1));
    block.SetNames("B", "B");
    std::string dump;
    block.DumpPorts(dump);
    EXPECT_EQ("Input/output ports: \n\t(none)\n\n", dump);
    block.RegisterPort("A", { 1, 2 }, true);
    block.RegisterPort("Z", { 2 }, true);
    // A channel may belong to several ports, and the first port registered that holds it is
    // reported, so A rather than Z. A channel in no port gives an empty string.
    EXPECT_EQ("A", block.FindPortOfChannel(2, true));
    EXPECT_EQ("", block.FindPortOfChannel(3, true));
    EXPECT_EQ("Input port channel out of range.", thrownText([&] { block.RegisterPort("C", { 3 }, true); }));
    block.DumpPorts(dump);
    EXPECT_EQ("Input ports: \n\tA = chan [ 1 2 ]\n\tZ = chan [ 2 ]\nOutput ports: (none)\n\n", dump);

    block.DumpProbes(dump);
    EXPECT_EQ("Probes: \n\t(none)\n\n", dump);
    const double values[] = { 0, 1, 2, 3, 4, 5 };
    // A probe reads a given count of values with a given stride: stride 2 picks 0, 2, 4, and
    // stride -1 from the last element reads 5, 4, 3.
    block.probes().RegisterProbe("even", values, 3, 2);
    block.probes().RegisterProbe("back", values + 5, 3, -1);
    const uint32_t all = 0xFFFFFFFFu;
    block.probes().RegisterProbe("word", &all, 1, 1);
    EXPECT_EQ("ProbeLen must be >= 1.", thrownText([&] { block.probes().RegisterProbe("x", values, 0, 0); }));
    std::unique_ptr<AFData> even(block.ReadProbe("even"));
    EXPECT_TRUE(*even == AFData(std::vector<double>{ 0, 2, 4 }));
    std::unique_ptr<AFData> back(block.ReadProbe("back"));
    EXPECT_TRUE(*back == AFData(std::vector<double>{ 5, 4, 3 }));
    std::unique_ptr<AFData> word(block.ReadProbe("word"));
    // An unsigned 32-bit probe is read as its unsigned value, so all bits set give 4294967295.
    EXPECT_EQ(4294967295.0, word->reals[0]);
    EXPECT_EQ("The specified probe was not found.", thrownText([&] { block.ReadProbe("none"); }));

    block.registerWith("Gain", &RecordingBlock::handlerP);
    block.SetParameterProperty("Gain", "Unit", std::string("dB"));
    block.RegisterTransmitterParm("Notice");
    block.DumpDataParms(true, dump);
    // A data parameter that has no value prints "(null)", its properties are listed as
    // name.property, and a transmitter without recipients shows "(unconnected)".
    EXPECT_EQ("Data-parameters for block 'B':\n\t                Gain: (null)\t*\n"
              "Data-parameter properties:\n\t           Gain.Unit: [1] = 'dB'\n"
              "\nTransmitter-parameters for block 'B':\n\t              Notice: (unconnected)\n\n",
              dump);
}

// A transmitter hands its value to the registered handler of each recipient in turn. The client
// callback runs only once notify is set on that transmitter. A transmitter name that is not
// registered is reported on standard error instead of throwing.
TEST(TransmitterParameters, RecipientsGetCopiesAndFailuresGoToStandardError)
{
    RecordingBlock sender, receiver, other;
    receiver.registerWith("In", &RecordingBlock::handlerP);
    other.registerWith("In", &RecordingBlock::handlerP);
    sender.RegisterTransmitterParm("Out");
    EXPECT_EQ("A transmitter-parameter of this name has already been registered.",
              thrownText([&] { sender.RegisterTransmitterParm("Out"); }));
    EXPECT_EQ("The destination data-parameter does not exist.",
              thrownText([&] { sender.AddTransmitterRecipient(&receiver, "Out", "Missing"); }));
    sender.AddTransmitterRecipient(&receiver, "Out", "In");
    sender.AddTransmitterRecipient(&other, "Out", "In");
    int clientCalls = 0;
    sender.SetClientCallback([&](int, const std::string &, const AFData &) { ++clientCalls; });
    sender.TransmitParm("Out", 2.0);
    EXPECT_EQ("P:In [1] = 2", receiver.calls.back());
    EXPECT_EQ("P:In [1] = 2", other.calls.back());
    EXPECT_EQ(0, clientCalls);
    sender.transmitterParms().SetNotifyClient("Out", 1);
    sender.TransmitParm("Out", 3.0);
    EXPECT_EQ(1, clientCalls);
    // Unregistering is refused while any recipient is attached.
    EXPECT_EQ("A transmit-parameter may not be unregistered, while connections exist.",
              thrownText([&] { sender.UnregisterTransmitterParm("Out"); }));
    testing::internal::CaptureStderr();
    sender.TransmitParm("Nope", 1.0);
    EXPECT_EQ("ERROR in TransmitterParms::TransmitParm (parmName=Nope) : No transmitter-parameter of this name has "
              "been registered.\n",
              testing::internal::GetCapturedStderr());
    receiver.calls.clear();
    other.calls.clear();
    testing::internal::CaptureStderr();
    sender.TransmitParm("Out", std::string("bad")); // the first recipient refuses: the rest is skipped
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(other.calls.empty());
    // Removal must name the destination parameter that was connected, so "Other" is not found for
    // a recipient connected to "In".
    EXPECT_EQ("Recipient block was not found on transmitter-parameter list.",
              thrownText([&] { sender.RemoveTransmitterRecipient(other.GetId(), "Out", "Other"); }));
}
