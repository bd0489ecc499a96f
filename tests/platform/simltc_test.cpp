#include "platform/simboard/boardconfig.h"
#include "platform/simboard/simaudiosignal.h"
#include "platform/simboard/simltcdecoder.h"
#include "platform/simboard/simltcencoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays `seconds` of the encoder into the decoder in frames of 1/60 s.
void play(SimLtcEncoder &encoder, SimLtcDecoder &decoder, int sampleRate, double seconds)
{
    const int block = sampleRate / 60;
    std::vector<float> samples(static_cast<size_t>(block));
    for (int done = 0; done < int(seconds * sampleRate); done += block) {
        for (float &s : samples)
            s = encoder.next();
        decoder.push(samples.data(), block);
    }
}

int frames(int h, int m, int s, int f)
{
    return SimLtcFrame::parse(std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s)
                              + ":" + std::to_string(f))
        .frames;
}

} // namespace

// The decoder reads what the encoder sends, at the rates whose bits are
// whole samples and at those whose bits are not; the frame shown is the last
// one read whole.
TEST(SimLtcTest, DecoderReadsTheRunningTimecode)
{
    for (int rate : {48000, 44100, 96000}) {
        SimLtcEncoder encoder(rate, SimLtcFrame::parse("12:53:07.14"), 0.5);
        SimLtcDecoder decoder(rate);
        EXPECT_FALSE(decoder.isValid());
        play(encoder, decoder, rate, 2.0);
        ASSERT_TRUE(decoder.isValid()) << rate;
        const int start = frames(12, 53, 7, 14);
        EXPECT_GE(decoder.frame().frames, start + 48) << rate;
        EXPECT_LE(decoder.frame().frames, start + 49) << rate;
        EXPECT_EQ(decoder.frame().hours(), 12);
        EXPECT_EQ(decoder.frame().seconds(), 9);
    }
}

TEST(SimLtcTest, TimecodeRunsOverMidnightAndLapsesInSilence)
{
    SimLtcEncoder encoder(48000, SimLtcFrame::parse("23:59:59:20"), 0.5);
    SimLtcDecoder decoder(48000);
    play(encoder, decoder, 48000, 0.5); // 12 frames: 00:00:00:07 and on
    ASSERT_TRUE(decoder.isValid());
    EXPECT_LT(decoder.frame().frames, 10);
    const std::vector<float> silence(48000 / 10, 0.0f);
    decoder.push(silence.data(), int(silence.size()));
    EXPECT_FALSE(decoder.isValid()) << "no frame for more than two frame periods";
}

TEST(SimLtcTest, TextsThatAreNoTimeStartAtMidnight)
{
    for (const char *text : {"", "10:00", "24:00:00:00", "10:60:00:00", "10:00:00:25", "a:b:c:d"})
        EXPECT_EQ(SimLtcFrame::parse(text).frames, 0) << text;
    EXPECT_EQ(SimLtcFrame::parse("01:02:03:04").frames, ((3600 + 2 * 60 + 3) * 25) + 4);
}

// The knobs of board.conf start the timecode of every source, or of one,
// at their time, and are taken without a warning.
TEST(SimLtcTest, TheBoardsKnobsStartTheTimecode)
{
    BoardConfig config;
    testing::internal::CaptureStderr();
    config.parse("audio.signal=ltc\naudio.ltc=10:20:30:00\naudio.ltc.1=23:59:58:00\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const struct
    {
        int source;
        int start;
    } cases[] = {{0, frames(10, 20, 30, 0)}, {1, frames(23, 59, 58, 0)}, {2, frames(10, 20, 30, 0)}};
    for (const auto &c : cases) {
        SimAudioSignal signal(config, c.source, 48000);
        SimLtcDecoder decoder(48000);
        std::vector<float> samples(48000 / 5); // five frames
        signal.render(samples.data(), int(samples.size()));
        decoder.push(samples.data(), int(samples.size()));
        ASSERT_TRUE(decoder.isValid()) << c.source;
        EXPECT_GE(decoder.frame().frames, c.start + 3) << c.source;
        EXPECT_LE(decoder.frame().frames, c.start + 4) << c.source;
    }
}
