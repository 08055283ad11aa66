/*
 * Checks resampling, music playback, effects and Vorbis decoding mostly by measuring the samples
 * that come out. Some tests call the resampler or the decoder directly, while others start a track
 * on a manager and pull its sound with renderMusic, or tap the device's mix. A tone of known pitch
 * goes in, and the helpers reduce the result to a frequency and a peak that can be compared. The
 * fixture needs a device that opens; tests of missing output or background decoding build their
 * own manager. Because rendering adds to the buffer, a test must clear it before it can claim
 * silence.
 */
#include "engine/Log.h"
#include "engine/BuildPaths.h"
#include "engine/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "support/TempDir.h"

using namespace engine;

namespace {

// A non-empty PLONK_CONTENT_DIR wins over the source tree's content; a variable that is set but
// empty counts as unset.
std::string soundDir() {
    const char* env = std::getenv("PLONK_CONTENT_DIR");
    return std::string(env && *env ? env : build_paths::sourceContent) + "/Sounds";
}

// Dominant frequency of one channel from its rising zero crossings.
double measureFrequency(const std::vector<int16_t>& samples, int channels, int rate) {
    // Frame numbers of the first and last rising crossing; -1 means that none has been seen.
    long first = -1, last = -1;
    int crossings = 0;
    std::size_t frames = samples.size() / channels;
    for (std::size_t i = 1; i < frames; ++i) {
        // Only the first channel is looked at. Below zero followed by zero or more counts once:
        // -5, 0, 5 is one crossing, at the 0.
        if (samples[(i - 1) * channels] < 0 && samples[i * channels] >= 0) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++crossings;
        }
    }
    // One crossing spans no full period, and last - first would be zero below.
    if (crossings < 2) return 0.0;
    // N crossings enclose N - 1 periods. Crossings at frames 100, 200 and 300 at 44100 Hz give 2 *
    // 44100 / 200 = 441 Hz.
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// Returns int because the magnitude of -32768 does not fit in int16_t. An empty buffer gives 0.
int peak(const std::vector<int16_t>& samples) {
    int p = 0;
    for (int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

// One channel with a peak of 16000, about half of full scale, so a test at full volume stays clear
// of clipping.
std::vector<int16_t> sine(double frequency, int rate, int frames) {
    std::vector<int16_t> out(frames);
    for (int i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(16000.0 * std::sin(2.0 * M_PI * frequency * i / rate));
    return out;
}

/// Mixes music in steps of a tenth of a second until `done` says so or five seconds pass.
template <typename Done>
// The decoding worker runs at low priority: on a machine busy with other tests it may wait a
// long time for a core, so the limit only guards against a hang.
bool renderUntil(SoundManager& sound, Done done) {
    std::vector<int16_t> out(SoundManager::OUTPUT_RATE / 10 * SoundManager::OUTPUT_CHANNELS);
    // The limit is wall-clock time and is looked at only between steps, so a slow step can overrun
    // it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        // Rendering mixes into what the buffer holds; without clearing, `done` would still see
        // sound from earlier steps.
        std::fill(out.begin(), out.end(), int16_t{0});
        sound.renderMusic(out.data(), SoundManager::OUTPUT_RATE / 10);
        if (done(out)) return true;
        // The pause leaves the decoding worker time to run between steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

TEST(Resampler, StepChangesPitchAndLength) {
    struct Case {
        double step;
        double frequency;
        std::size_t frames;  // output of a one-shot half second (22050 frames)
    };
    // The step is how many source frames one output frame advances. At 0.8 the 22050 frames
    // stretch to 22050 / 0.8 = 27562.5, so 27563 are written, and 440 Hz falls to 440 * 0.8 = 352
    // Hz.
    const std::vector<Case> cases = {{1.0, 440.0, 22050}, {0.8, 352.0, 27563}, {1.25, 550.0, 17640}};
    const std::vector<int16_t> tone = sine(440.0, 44100, 22050);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Longer than the longest expected output, so the end of the source stops the resampler
        // and not the end of the buffer.
        std::vector<int16_t> out(40000, 0);
        double position = 0.0;
        std::size_t written = resampleMix(tone.data(), tone.size(), 1, position, c.step, false, 1.0f, out.data(), out.size());
        EXPECT_EQ(written, c.frames);
        // Unwritten zeros are cut off, since a zero after a negative last sample would count as
        // one more rising crossing.
        out.resize(written);
        EXPECT_NEAR(measureFrequency(out, 1, 44100), c.frequency, 1.0);
        EXPECT_NEAR(peak(out), 16000, 200);
    }
}

TEST(Resampler, LoopsSeamlesslyAndMixesWithClipping) {
    const std::vector<int16_t> source = {0, 1000, 2000, 3000};
    std::vector<int16_t> out(6, 30000);
    // Starting between frames 2 and 3, the source gives 2500, then 1500 halfway from 3000 back to
    // 0, then 500, 1500, 2500 and 1500 again, each added to 30000.
    double position = 2.5;
    EXPECT_EQ(resampleMix(source.data(), 4, 1, position, 1.0, true, 1.0f, out.data(), 6), 6u);
    // Added to what was there; past the last frame it interpolates towards the first.
    EXPECT_EQ(out, (std::vector<int16_t>{32500, 31500, 30500, 31500, 32500, 31500}));
    // One stereo frame: 32000 + 3000 and -32000 - 3000 both leave the 16-bit range and must stop
    // at its ends, not wrap around.
    std::vector<int16_t> loud = {32000, -32000};
    const std::vector<int16_t> extremes = {3000, -3000};
    position = 0.0;
    resampleMix(extremes.data(), 1, 2, position, 1.0, false, 1.0f, loud.data(), 1);
    EXPECT_EQ(loud, (std::vector<int16_t>{32767, -32768}));
    std::vector<int16_t> quiet(2, 0);
    // Halfway from 3000 to the first frame is 1500, and the next position wraps to 0.5 and gives
    // 500; at half volume these become 750 and 250.
    position = 3.5;
    resampleMix(source.data(), 4, 1, position, 1.0, true, 0.5f, quiet.data(), 2);
    EXPECT_EQ(quiet, (std::vector<int16_t>{750, 250}));
}

// Each test gets a fresh manager, so no song, pitch or pause carries over from the one before.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound = std::make_unique<SoundManager>(soundDir());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // manager without a device.
        ASSERT_TRUE(sound->isAudioAvailable()) << "the tests run with SDL_AUDIODRIVER=dummy";
    }
    std::unique_ptr<SoundManager> sound;
};

TEST_F(SoundManagerTest, MusicPitchLowersTheMixedTone) {
    struct Case {
        float pitch;
        double frequency;
    };
    for (const Case& c : std::vector<Case>{{1.0f, 440.0}, {0.8f, 352.0}}) {
        SCOPED_TRACE(c.pitch);
        sound->playMusic("TestTone440");
        // The pitch is set after the track has started, so it must act on music that is already
        // playing.
        sound->setMusicPitch(c.pitch);
        std::vector<int16_t> out(SoundManager::OUTPUT_RATE * SoundManager::OUTPUT_CHANNELS, 0);
        // The tone lasts half a second, so a full second runs over the loop's join, and a gap or
        // jump there would shift the measured average.
        sound->renderMusic(out.data(), SoundManager::OUTPUT_RATE);
        EXPECT_NEAR(measureFrequency(out, SoundManager::OUTPUT_CHANNELS, SoundManager::OUTPUT_RATE), c.frequency, 2.0);
    }
    EXPECT_EQ(sound->currentSong(), "TestTone440");
}

TEST_F(SoundManagerTest, PitchAndVolumeReachTheDeviceOutput) {
    // Taps what the mixer hands to the (dummy) device, music and effects together.
    static std::mutex lock;
    // Static, because SDL_mixer takes a plain function pointer and a lambda that captures cannot
    // become one.
    static std::vector<int16_t> captured;
    static std::atomic<bool> capturing{false};
    Mix_SetPostMix(
        [](void*, Uint8* stream, int length) {
            if (!capturing) return;
            std::lock_guard<std::mutex> g(lock);
            auto* s = reinterpret_cast<int16_t*>(stream);
            // The length is in bytes, two to a sample. This runs on the audio thread, hence the
            // lock.
            captured.insert(captured.end(), s, s + length / 2);
        },
        nullptr);
    auto capture = [&](float pitch, float volume) {
        sound->setMusicPitch(pitch);
        sound->setMusicVolume(volume);
        sound->playMusic("TestTone440");
        {
            // Emptied before capturing is switched on, so the second recording holds nothing of
            // the first.
            std::lock_guard<std::mutex> g(lock);
            captured.clear();
        }
        capturing = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        capturing = false;
        // A callback that passed its flag check just before the switch-off may still be appending;
        // the lock is held until the returned copy is made.
        std::lock_guard<std::mutex> g(lock);
        return captured;
    };
    std::vector<int16_t> normal = capture(1.0f, 1.0f);
    std::vector<int16_t> slow = capture(0.8f, 0.5f);
    // The tap is removed once both recordings are done, so it does not stay hooked into the mixer
    // for later tests.
    Mix_SetPostMix(nullptr, nullptr);
    ASSERT_GT(normal.size(), 8000u);
    ASSERT_GT(slow.size(), 8000u);
    EXPECT_NEAR(measureFrequency(normal, 2, SoundManager::OUTPUT_RATE), 440.0, 3.0);
    EXPECT_NEAR(measureFrequency(slow, 2, SoundManager::OUTPUT_RATE), 352.0, 3.0);
    // The second recording played at half volume, so twice its peak should match the first within
    // five percent.
    EXPECT_NEAR(peak(slow) * 2.0, peak(normal), peak(normal) * 0.05);
}

TEST_F(SoundManagerTest, OnceMusicEndsAndStopClearsTheSong) {
    // Set before any track plays: the pitch has to be kept for the music started next.
    sound->setMusicPitch(0.8f);
    sound->playMusic("TestTone440", false);
    std::vector<int16_t> out(SoundManager::OUTPUT_RATE * SoundManager::OUTPUT_CHANNELS, 0);
    sound->renderMusic(out.data(), SoundManager::OUTPUT_RATE / 2);
    EXPECT_EQ(sound->currentSong(), "TestTone440");  // half a second stretched to 0.625 s
    // This call runs from 0.5 s to 1 s, past the end at 0.625 s, so the track finishes inside it
    // and the song name becomes empty.
    sound->renderMusic(out.data(), SoundManager::OUTPUT_RATE / 2);
    EXPECT_EQ(sound->currentSong(), "");
    sound->playMusic("Music_Level1");
    EXPECT_EQ(sound->currentSong(), "Music_Level1");
    sound->stopMusic();
    EXPECT_EQ(sound->currentSong(), "");
}

TEST_F(SoundManagerTest, PausedMusicIsSilentAndResumesWhereItStopped) {
    sound->playMusic("TestTone440", false);
    std::vector<int16_t> out(SoundManager::OUTPUT_RATE * SoundManager::OUTPUT_CHANNELS, 0);
    // Half of the tone is played here, leaving a quarter of a second for after the pause.
    sound->renderMusic(out.data(), SoundManager::OUTPUT_RATE / 4);
    sound->pauseMusic();
    // The quarter second just rendered is still in the buffer and would be taken for sound made
    // during the pause.
    std::fill(out.begin(), out.end(), int16_t{0});
    for (int i = 0; i < 8; ++i) sound->renderMusic(out.data(), SoundManager::OUTPUT_RATE / 4);
    EXPECT_EQ(peak(out), 0) << "a paused track adds nothing to the mix";
    EXPECT_EQ(sound->currentSong(), "TestTone440") << "two seconds of pause did not run the half-second tone out";
    sound->resumeMusic();
    // Sound here shows that the second half of the tone was still waiting.
    sound->renderMusic(out.data(), SoundManager::OUTPUT_RATE / 4);
    EXPECT_GT(peak(out), 0);
    sound->pauseMusic();
    sound->playMusic("TestTone440");
    EXPECT_FALSE(sound->isMusicPaused()) << "a new track starts playing";
}

TEST_F(SoundManagerTest, RepeatedEffectsOverlapOnThePool) {
    for (int i = 0; i < 3; ++i) sound->playEffect("TestTone440");
    EXPECT_EQ(sound->playingEffectCount(), 3);
    // Asks for four more than the pool holds, whatever its size, with three effects already
    // playing.
    for (int i = 0; i < SoundManager::EFFECT_CHANNELS + 4; ++i) sound->playEffect("TestTone440", 0.5f);
    EXPECT_EQ(sound->playingEffectCount(), SoundManager::EFFECT_CHANNELS);  // the oldest gave way
}

TEST_F(SoundManagerTest, MissingFilesWarnOnceAndChangeNothing) {
    LogCapture log;
    // A track that exists plays first, so there is a song for the failed request to leave in
    // place.
    sound->playMusic("Music_Level1");
    sound->playMusic("NoSuchTrack");
    sound->playEffect("NoSuchEffect");
    sound->playEffect("NoSuchEffect");
    EXPECT_EQ(sound->currentSong(), "Music_Level1");
    int warnings = 0;
    for (const auto& r : log.records()) warnings += r.level == LogLevel::Warning && r.message.find("NoSuchEffect") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchTrack"));
    EXPECT_EQ(sound->playingEffectCount(), 0);
}

TEST(SoundManager, WithoutAudioOutputEveryCallIsSilent) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The driver name is read while audio is being opened, so the variable has to be changed
        // before this line.
        SoundManager sound(soundDir());
        EXPECT_FALSE(sound.isAudioAvailable());
        sound.playEffect("ButtonClick");
        sound.playMusic("Music_Level1");
        sound.setMusicVolume(0.5f);
        std::vector<int16_t> out(64, 0);
        sound.renderMusic(out.data(), 32);
        // The 64 samples are 32 stereo frames, and all must still be zero although a track is
        // current.
        EXPECT_EQ(out, std::vector<int16_t>(64, 0));
        EXPECT_EQ(sound.currentSong(), "Music_Level1");
        EXPECT_FLOAT_EQ(sound.musicVolume(), 0.5f);
        EXPECT_EQ(sound.playingEffectCount(), 0);
    }
    // A variable that was absent is removed again, since setting it to an empty string would not
    // be the same state.
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no audio output"));
}

// Headless runs ask for no output: nothing is opened or decoded, the settings are kept, and a
// missing file is still reported once, as with a device.
TEST(SoundManager, WithNoOutputAskedForNothingIsOpenedButMissingFilesAreStillReported) {
    // Capturing starts before the manager is built, so a warning from its constructor would be
    // seen by the last check too.
    LogCapture log;
    SoundManager sound(soundDir(), SoundManager::Output::None);
    EXPECT_FALSE(sound.isAudioAvailable());
    sound.playMusic("Music_Level1");
    sound.playMusic("NoSuchTrack");
    sound.playEffect("ButtonClick");
    sound.playEffect("NoSuchEffect");
    EXPECT_FALSE(sound.preloadEffect("NoSuchEffect"));
    sound.setMusicPitch(0.8f);
    // Unlike with a device, where a missing track leaves the old song in place, the name asked for
    // becomes the current song here.
    EXPECT_EQ(sound.currentSong(), "NoSuchTrack");
    EXPECT_FLOAT_EQ(sound.musicPitch(), 0.8f);
    int warnings = 0;
    for (const auto& r : log.records()) warnings += r.level == LogLevel::Warning && r.message.find("NoSuchEffect") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchTrack"));
    EXPECT_FALSE(log.contains(LogLevel::Warning, "Music_Level1"));
    EXPECT_FALSE(log.contains(LogLevel::Warning, "ButtonClick"));
    EXPECT_FALSE(log.contains(LogLevel::Warning, "no audio output"));
}

TEST_F(SoundManagerTest, ShippedMusicIsStereoVorbisAtTheOutputRateAndRunsAMinuteBeforeItLoops) {
    for (const char* name : {"Music_Title", "Music_Level1", "Music_Level2", "Music_Boss"}) {
        SCOPED_TRACE(name);
        const std::string path = SoundManager::soundFile(soundDir(), name);
        // The size test keeps a path of four characters or fewer from wrapping the unsigned
        // subtraction; such a path is compared whole.
        ASSERT_EQ(path.substr(path.size() > 4 ? path.size() - 4 : 0), ".ogg") << "no OGG file for the track: " << path;
        // The Vorbis identification header: "\x01vorbis", version (4 bytes), channels, rate.
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<unsigned char> head(256);
        head.resize(std::fread(head.data(), 1, head.size(), f));
        std::fclose(f);
        const std::string text(head.begin(), head.end());
        const size_t at = text.find("\x01vorbis");
        ASSERT_NE(at, std::string::npos);
        // The reads below go up to at + 15: seven marker bytes and four version bytes put the
        // channel count at 11 and the rate at 12 to 15.
        ASSERT_GT(head.size(), at + 16);
        EXPECT_EQ(head[at + 11], 2) << "channels";
        // The rate is stored low byte first: 44 AC 00 00 in hex is 0xAC44, or 44100. The top byte
        // is made unsigned so that its shift cannot reach an int's sign bit.
        const unsigned rate = head[at + 12] | head[at + 13] << 8 | head[at + 14] << 16 | unsigned(head[at + 15]) << 24;
        EXPECT_EQ(rate, unsigned(SoundManager::OUTPUT_RATE));

        // The mixer decodes it, and it lasts at least a minute with sound all the way through.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Mix_LoadWAV converts to the open device's format, which is why the bytes can be read as
        // interleaved 16-bit stereo.
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t frames = chunk->alen / (sizeof(int16_t) * SoundManager::OUTPUT_CHANNELS);
        EXPECT_GE(frames, size_t(60 * SoundManager::OUTPUT_RATE));
        int quietSeconds = 0;
        bool leftDiffersFromRight = false;
        // Only whole seconds are judged; a shorter rest at the end of the track is left out.
        for (size_t s = 0; s + SoundManager::OUTPUT_RATE <= frames; s += SoundManager::OUTPUT_RATE) {
            int loudest = 0;
            for (size_t i = s; i < s + SoundManager::OUTPUT_RATE; ++i) {
                loudest = std::max(loudest, std::abs(int(samples[2 * i])));
                leftDiffersFromRight = leftDiffersFromRight || samples[2 * i] != samples[2 * i + 1];
            }
            // A second counts as quiet when no left sample reaches 1000, about three percent of
            // full scale.
            quietSeconds += loudest < 1000;
        }
        EXPECT_EQ(quietSeconds, 0);
        EXPECT_TRUE(leftDiffersFromRight) << "the two channels carry the same signal";
        Mix_FreeChunk(chunk);
    }
}

// Long tracks are decoded on a worker: the track is the current song at once and is heard once
// decoded; a manager dropped while a track decodes waits for it; a track that fails to decode
// leaves no song and is reported by the next call that plays music.
TEST(SoundManager, LongTracksDecodeInTheBackground) {
    testing_support::TempDir dir;
    std::filesystem::copy_file(SoundManager::soundFile(soundDir(), "Music_Level1"), dir.file("Long.ogg"));
    // The size is what sends a track to the worker, so a smaller file would leave this test
    // checking nothing.
    ASSERT_GT(std::filesystem::file_size(dir.file("Long.ogg")), SoundManager::BACKGROUND_DECODE_BYTES);
    {
        std::ofstream junk(dir.file("Broken.ogg"), std::ios::binary);
        // Starts with the mark of an Ogg page but holds no stream, and is large enough to go to
        // the worker, so the failure happens there.
        junk << "OggS" << std::string(SoundManager::BACKGROUND_DECODE_BYTES + 1000, 'x');
    }
    {
        // Destroyed at the end of this block right after the request, most likely while the worker
        // is still decoding.
        SoundManager dropped(dir.path().string());
        dropped.playMusic("Long");
    }
    LogCapture log;
    SoundManager sound(dir.path().string());
    ASSERT_TRUE(sound.isAudioAvailable()) << "the tests run with SDL_AUDIODRIVER=dummy";

    sound.playMusic("Long");
    EXPECT_EQ(sound.currentSong(), "Long");
    EXPECT_TRUE(renderUntil(sound, [](const std::vector<int16_t>& out) { return peak(out) > 0; }));

    sound.playMusic("Broken");
    EXPECT_EQ(sound.currentSong(), "Broken");
    // The samples are ignored: the wait is for the song name to empty, which is how the failed
    // decode shows.
    EXPECT_TRUE(renderUntil(sound, [&](const std::vector<int16_t>&) { return sound.currentSong().empty(); }));
    EXPECT_FALSE(log.contains(LogLevel::Warning, "Broken.ogg")) << "the audio thread writes no log";
    // This call brings out the report of the earlier failure, and also makes Long the song that
    // the last check expects to remain.
    sound.playMusic("Long");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Broken.ogg"));
    sound.playMusic("Broken");
    EXPECT_EQ(sound.currentSong(), "Long") << "a track known to be broken changes nothing";
}

// The worker's decoder gives the samples the mixer would, and refuses what it cannot play as is.
TEST(SoundManager, VorbisDecodingMatchesTheMixer) {
    // No manager exists in this test, so the device is opened here for Mix_LoadWAV. The final 0
    // allows no change of format, so both decoders are compared at the same rate and layout.
    ASSERT_EQ(Mix_OpenAudioDevice(SoundManager::OUTPUT_RATE, AUDIO_S16SYS, SoundManager::OUTPUT_CHANNELS, 1024, nullptr, 0), 0) << Mix_GetError();
    const std::string path = SoundManager::soundFile(soundDir(), "Music_Boss");
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* mixed = reinterpret_cast<const int16_t*>(chunk->abuf);
    const std::size_t mixedSamples = chunk->alen / sizeof(int16_t);
    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(decodeVorbisFile(path, samples, error)) << error;
    EXPECT_EQ(samples.size(), mixedSamples);
    std::size_t differing = 0;
    // Bounded by the shorter result, so a length mismatch fails above without reading past an end.
    // A difference of 1 is allowed for rounding.
    for (std::size_t i = 0; i < std::min(samples.size(), mixedSamples); ++i) differing += std::abs(samples[i] - mixed[i]) > 1;
    EXPECT_EQ(differing, 0u);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();

    // A decoding cancelled (the track dropped while the worker decodes it) stops with nothing.
    const std::atomic<bool> cancelled{true};
    // The flag is already true before the call, so the outcome does not hang on timing. The vector
    // still holds the whole track from above, so its being empty afterwards shows that it was
    // cleared.
    EXPECT_FALSE(decodeVorbisFile(path, samples, error, &cancelled));
    EXPECT_TRUE(samples.empty());
    EXPECT_NE(error.find("cancelled"), std::string::npos) << error;

    // One path does not exist; the other is an existing effect that the decoder must refuse.
    for (const std::string& bad : {soundDir() + "/NoSuchFile.ogg", SoundManager::soundFile(soundDir(), "ButtonClick")}) {
        SCOPED_TRACE(bad);
        // Cleared so that the path found in the message comes from this call and not from the
        // round before.
        error.clear();
        EXPECT_FALSE(decodeVorbisFile(bad, samples, error));
        EXPECT_TRUE(samples.empty());
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}
