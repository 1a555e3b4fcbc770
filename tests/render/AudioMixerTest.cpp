// The SDL sound device's mixer, driven without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/SdlAudioOutput.h"

using namespace engine;

namespace {

AudioClipRef Constant(float value, int samples, int rate) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->samples.assign(samples, value);
    return c;
}

TEST(AudioMixerTest, VoicesMixScaledEndOrLoopAndStop) {
    SdlAudioOutput out;  // not opened: mixes at its default 44100 Hz
    std::vector<float> buf(2 * 1000);

    // A 22050 Hz clip of 100 samples lasts 200 device frames.
    out.Play(1, Constant(0.5f, 100, 22050), 0.5f, false);
    out.Play(2, Constant(0.2f, 100, 22050), 1.0f, true);
    out.Mix(buf.data(), 100);
    EXPECT_NEAR(buf[0], 0.25f + 0.2f, 1e-4f);
    EXPECT_NEAR(buf[1], buf[0], 1e-6f);  // mono to both channels
    out.Mix(buf.data(), 1000);
    EXPECT_NEAR(buf[2 * 50], 0.45f, 1e-4f);
    EXPECT_NEAR(buf[2 * 150], 0.2f, 1e-4f);  // the one-shot has ended, the loop goes on
    EXPECT_EQ(out.VoiceCount(), 1u);

    out.SetVolume(2, 0.5f);
    out.Mix(buf.data(), 10);
    EXPECT_NEAR(buf[0], 0.1f, 1e-4f);
    out.Stop(2);
    out.Mix(buf.data(), 10);
    EXPECT_EQ(buf[0], 0.0f);
    EXPECT_EQ(out.VoiceCount(), 0u);

    // Many loud voices clip at full scale instead of wrapping.
    for (uint64_t v = 10; v < 20; ++v) out.Play(v, Constant(0.9f, 50, 44100), 1.0f, false);
    out.Mix(buf.data(), 10);
    EXPECT_EQ(buf[0], 1.0f);
    // A clip with no samples is ignored.
    out.Play(30, Constant(0, 0, 44100), 1.0f, true);
    out.Mix(buf.data(), 100);
    EXPECT_EQ(out.VoiceCount(), 0u);
}

}  // namespace
