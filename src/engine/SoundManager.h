// Music and sound effects by name on SDL2_mixer. Music is decoded to PCM and played through our
// own resampler, so a pitch change lowers the notes and slows the tune together, as a tape would.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// Mixes interleaved 16-bit frames of `source` into `out` (adding, with clipping), reading
/// `step` source frames per output frame from `position` (fractional, in source frames; advanced
/// as it reads) with linear interpolation. A step below 1 lowers the pitch and stretches the
/// sound. Without `loop` it stops at the end of the source. Returns the output frames written.
std::size_t resampleMix(const int16_t* source, std::size_t sourceFrames, int channels, double& position,
                        double step, bool loop, float gain, int16_t* out, std::size_t outFrames);

/// Decodes a whole Ogg Vorbis file, which must be stereo at SoundManager::OUTPUT_RATE, into
/// interleaved 16-bit samples. Safe on any thread (it logs nothing: a failure's reason goes to
/// `error`). False, with `samples` empty, when the file cannot be read or is not in that format,
/// or when `cancel` (checked between blocks of samples) turns true.
bool decodeVorbisFile(const std::string& path, std::vector<int16_t>& samples, std::string& error,
                      const std::atomic<bool>* cancel = nullptr);

/// The game's one sound output. Effects and music are files named after their ids in the sound
/// folder (<name>.wav or <name>.ogg), loaded when first used. A long track (an OGG file over
/// BACKGROUND_DECODE_BYTES) is decoded on a worker thread, so the frame that asks for it does not
/// wait a third of a second: it is the current song at once and is heard from its start as soon as
/// it is decoded. Effects play on a small pool of
/// channels, so repeats overlap; when every channel is busy the oldest effect gives way. A missing
/// file is a warning and the call does nothing. When no audio output can be opened at all, every
/// call is silent; the settings are still kept and reported, and a missing file is still a
/// warning. A headless run asks for no output at all (`Output::None`): nobody hears it, and
/// decoding a minute of music for a device nobody hears would cost a test run half its time.
class SoundManager {
public:
    enum class Output { Device, None };

    /// Channels for effects; the effects one frame can start overlap up to this many.
    static constexpr int EFFECT_CHANNELS = 16;
    /// Output format: frames per second, and interleaved 16-bit stereo.
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    /// Music files larger than this many bytes are decoded on a worker thread (a short jingle
    /// decodes within a frame and starts on time).
    static constexpr std::uintmax_t BACKGROUND_DECODE_BYTES = 256 * 1024;

    /// The file that plays as `name` from `folder` (<name>.wav, else <name>.ogg); empty when neither exists.
    static std::string soundFile(const std::string& folder, const std::string& name);

    explicit SoundManager(std::string soundFolder, Output output = Output::Device);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool isAudioAvailable() const { return available_; }
    const std::string& soundFolder() const { return folder_; }

    /// Starts the track from its beginning (also when it is already playing). A long track is
    /// silent until it is decoded, the first time it is played.
    void playMusic(const std::string& name, bool loop = true);
    void stopMusic();
    /// Holds the track where it is (silent) until resumeMusic(); playMusic and stopMusic clear the hold.
    void pauseMusic();
    void resumeMusic();
    bool isMusicPaused() const;
    /// The name of the track playing; empty when none is (a track that was not looped has ended).
    std::string currentSong() const;

    /// 0 .. 1.
    void setMusicVolume(float volume);
    float musicVolume() const;
    /// 0 .. 1; also applied to effects that are playing.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    /// Playback speed and pitch together: 0.8 plays the music lower and 1.25 times as long.
    /// Clamped to 0.25 .. 4.
    void setMusicPitch(float pitch);
    float musicPitch() const;

    /// Plays an effect once at effectsVolume() x volumeScale (scale clamped to 0 .. 1).
    void playEffect(const std::string& name, float volumeScale = 1.0f);
    /// Effects sounding now.
    int playingEffectCount() const;
    /// Loads a sound ahead of its first use; false when it is missing.
    bool preloadEffect(const std::string& name);

    /// Mixes the next `frames` output frames of music into `out` (interleaved, OUTPUT_CHANNELS).
    /// The audio device calls this itself; offline rendering and tests call it directly.
    void renderMusic(int16_t* out, int frames);

private:
    struct Decoded;
    /// The sound, decoded or (`background` and a long file) being decoded; null when missing.
    Decoded* load(const std::string& name, std::unordered_map<std::string, std::unique_ptr<Decoded>>& cache, bool background = false);
    /// Warns about tracks whose decoding on the worker failed (the log is written on this thread).
    void reportFailedDecodes();
    /// Without output: warns, once per name, when `name` has no file (nothing is decoded).
    void lookUpSilently(const std::string& name);
    static void musicHook(void* self, uint8_t* stream, int length);

    std::string folder_;
    bool available_ = false;
    float effectsVolume_ = 1.0f;
    std::vector<float> channelScale_;  // each channel's volumeScale, to re-apply effectsVolume_
    std::unordered_map<std::string, std::unique_ptr<Decoded>> effects_;
    std::unordered_map<std::string, std::unique_ptr<Decoded>> music_;
    std::unordered_set<std::string> lookedUp_;

    // Shared with the audio thread, under mutex_.
    mutable std::mutex mutex_;
    const Decoded* song_ = nullptr;
    std::string songName_;
    double songPosition_ = 0.0;
    bool songLoop_ = true;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float musicPitch_ = 1.0f;
};

} // namespace engine
