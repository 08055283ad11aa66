#include "engine/SoundManager.h"

#include "engine/Log.h"
#include "engine/Math.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef PLONK_VORBISFILE
#include <vorbis/vorbisfile.h>
#endif

#include <atomic>
#include <cmath>
#include <filesystem>
#include <thread>

namespace engine {

std::size_t resampleMix(const int16_t* source, std::size_t sourceFrames, int channels, double& position,
                        double step, bool loop, float gain, int16_t* out, std::size_t outFrames) {
    if (!source || sourceFrames == 0 || channels <= 0 || step <= 0.0) return 0;
    const double length = static_cast<double>(sourceFrames);
    // Brings a saved position back into the source: 105 in a looping source of 100 frames becomes
    // 5, and a negative one becomes 0.
    if (loop) position = std::fmod(std::max(position, 0.0), length);
    std::size_t written = 0;
    for (; written < outFrames; ++written) {
        if (position >= length) {
            if (!loop) break;
            // Subtracting keeps the fraction: 100.4 goes on at 0.4, where a reset to zero would
            // shift the loop.
            position -= length;
        }
        // Position 2.25 reads between frames 2 and 3 with weight 0.25, so samples 100 and 200 give
        // 125.
        auto i0 = static_cast<std::size_t>(position);
        float frac = static_cast<float>(position - static_cast<double>(i0));
        // A looping sound interpolates its last frame towards its first, so the seam is smooth.
        std::size_t i1 = i0 + 1 < sourceFrames ? i0 + 1 : (loop ? 0 : i0);
        for (int c = 0; c < channels; ++c) {
            float a = source[i0 * channels + c];
            float b = source[i1 * channels + c];
            // Summed in float and clamped, because a sum such as 40000 does not fit 16 bits; it
            // becomes 32767.
            float v = (a + (b - a) * frac) * gain + out[written * channels + c];
            out[written * channels + c] = static_cast<int16_t>(clampValue(v, -32768.0f, 32767.0f));
        }
        position += step;
    }
    return written;
}

bool decodeVorbisFile(const std::string& path, std::vector<int16_t>& samples, std::string& error,
                      const std::atomic<bool>* cancel) {
    samples.clear();
#ifdef PLONK_VORBISFILE
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "Sound: \"" + path + "\" is not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    bool ok = info && info->channels == SoundManager::OUTPUT_CHANNELS && info->rate == SoundManager::OUTPUT_RATE;
    if (!ok) error = "Sound: \"" + path + "\" is not stereo at " + std::to_string(SoundManager::OUTPUT_RATE) + " Hz";
    if (ogg_int64_t total = ok ? ov_pcm_total(&file, -1) : 0; total > 0) samples.reserve(static_cast<std::size_t>(total) * SoundManager::OUTPUT_CHANNELS);
    char buffer[16384];
    int section = 0;
    while (ok) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            ok = false;
            error = "Sound: decoding \"" + path + "\" was cancelled";
            break;
        }
        const long got = ov_read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            ok = false;
            error = "Sound: \"" + path + "\" is damaged";
            break;
        }
        const auto* s = reinterpret_cast<const int16_t*>(buffer);
        samples.insert(samples.end(), s, s + got / static_cast<long>(sizeof(int16_t)));
    }
    ov_clear(&file);
    if (!ok) samples.clear();
    return ok;
#else
    error = "Sound: this build decodes \"" + path + "\" only through the mixer";
    return false;
#endif
}

namespace {
// Long tracks are decoded on a worker, by libvorbisfile directly: the mixer's own decoding holds
// the audio device's lock throughout, which would stop the sound and every effect call meanwhile.
// Without both (the browser build) every sound is decoded by the mixer on the calling thread.
#if defined(PLONK_VORBISFILE) && !(defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
constexpr bool WORKER_DECODING = true;
#else
constexpr bool WORKER_DECODING = false;
#endif
} // namespace

struct SoundManager::Decoded {
    /// Decoded by the mixer (effects, short tracks), else `pcm` holds the worker's decoding.
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> pcm;
    /// Set once the samples are final; with neither a chunk nor samples then, decoding failed.
    std::atomic<bool> ready{true};
    /// The worker's message when decoding failed, and whether it has been logged.
    std::string error;
    bool errorReported = false;
    std::thread worker;
    /// Set when the track is dropped: the worker stops at its next block instead of decoding the
    /// rest (at low priority on a busy machine that could hold up quitting for seconds).
    std::atomic<bool> cancelled{false};
    ~Decoded() {
        cancelled = true;
        if (worker.joinable()) worker.join();
        if (chunk) Mix_FreeChunk(chunk);
    }
    bool failed() const { return !chunk && pcm.empty(); }
    const int16_t* samples() const { return chunk ? reinterpret_cast<const int16_t*>(chunk->abuf) : pcm.data(); }
    std::size_t frames() const { return chunk ? chunk->alen / (sizeof(int16_t) * OUTPUT_CHANNELS) : pcm.size() / OUTPUT_CHANNELS; }
};

SoundManager::SoundManager(std::string soundFolder, Output output) : folder_(std::move(soundFolder)) {
    channelScale_.assign(EFFECT_CHANNELS, 1.0f);
    if (output == Output::None) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("Sound: no audio output, playing silently (") + SDL_GetError() + ")");
        return;
    }
    // No format changes allowed: SDL converts for the device, and our music mixing can rely on
    // 16-bit stereo at OUTPUT_RATE.
    if (Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, 1024, nullptr, 0) != 0) {
        Log::warning(std::string("Sound: no audio output, playing silently (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    available_ = true;
    Mix_AllocateChannels(EFFECT_CHANNELS);
    Mix_HookMusic(&SoundManager::musicHook, this);
}

// The order matters: the hook is removed and the channels are halted before the chunks they read
// are freed, and the chunks are freed before the mixer closes.
SoundManager::~SoundManager() {
    if (!available_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    effects_.clear();
    music_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundManager::soundFile(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    for (const char* extension : {".wav", ".ogg"}) {
        fs::path path = fs::path(folder) / (name + extension);
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) return path.string();
    }
    return {};
}

SoundManager::Decoded* SoundManager::load(const std::string& name,
                                          std::unordered_map<std::string, std::unique_ptr<Decoded>>& cache, bool background) {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();
    std::unique_ptr<Decoded> decoded;
    std::string path = soundFile(folder_, name);
    std::error_code ec;
    const bool longVorbis = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0 &&
                            std::filesystem::file_size(path, ec) > BACKGROUND_DECODE_BYTES && !ec;
    if (background && WORKER_DECODING && longVorbis) {
        decoded = std::make_unique<Decoded>();
        decoded->ready = false;
        Decoded* d = decoded.get();
        // Until `ready` only the worker touches the samples and the message.
        d->worker = std::thread([d, path] {
            // Low priority: on a busy machine the frame loop comes first. Not a thread SDL
            // started, so what SDL keeps for it is freed before it ends.
            SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
            SDL_TLSCleanup();
            decodeVorbisFile(path, d->pcm, d->error, &d->cancelled);
            d->ready.store(true, std::memory_order_release);
        });
    } else if (!path.empty()) {
        // Decoded whole into the output format, so playing never touches the file again.
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
            decoded = std::make_unique<Decoded>();
            decoded->chunk = chunk;
        } else {
            Log::warning("Sound: \"" + path + "\" cannot be decoded (" + Mix_GetError() + ")");
        }
    } else {
        Log::warning("Sound: no sound file for \"" + name + "\" in " + folder_);
    }
    // A miss is remembered too, so the warning comes once per name.
    return (cache[name] = std::move(decoded)).get();
}

void SoundManager::lookUpSilently(const std::string& name) {
    if (!lookedUp_.insert(name).second) return;
    if (soundFile(folder_, name).empty()) Log::warning("Sound: no sound file for \"" + name + "\" in " + folder_);
}

void SoundManager::playMusic(const std::string& name, bool loop) {
    if (!available_) {
        lookUpSilently(name);
        std::lock_guard<std::mutex> lock(mutex_);
        songName_ = name;
        songLoop_ = loop;
        musicPaused_ = false;
        return;
    }
    reportFailedDecodes();
    Decoded* track = load(name, music_, true);
    if (!track || (track->ready && track->failed())) return;  // whatever plays goes on
    std::lock_guard<std::mutex> lock(mutex_);
    song_ = track;
    songName_ = name;
    songPosition_ = 0.0;
    songLoop_ = loop;
    musicPaused_ = false;
}

void SoundManager::reportFailedDecodes() {
    for (auto& [name, decoded] : music_) {
        if (!decoded || decoded->errorReported || !decoded->ready.load(std::memory_order_acquire) || !decoded->failed()) continue;
        decoded->errorReported = true;
        Log::warning(decoded->error);
    }
}

void SoundManager::stopMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    song_ = nullptr;
    songName_.clear();
    songPosition_ = 0.0;
    musicPaused_ = false;
}

void SoundManager::pauseMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The position is left alone; renderMusic() returns before reading, so the track resumes where
    // it was.
    musicPaused_ = true;
}

void SoundManager::resumeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    musicPaused_ = false;
}

bool SoundManager::isMusicPaused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPaused_;
}

std::string SoundManager::currentSong() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return songName_;
}

void SoundManager::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicVolume_ = clampValue(volume, 0.0f, 1.0f);
}

float SoundManager::musicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

void SoundManager::setMusicPitch(float pitch) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The pitch becomes the resampling step, which has to be above zero for resampleMix() to write
    // anything.
    musicPitch_ = clampValue(pitch, 0.25f, 4.0f);
}

float SoundManager::musicPitch() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPitch_;
}

void SoundManager::setEffectsVolume(float volume) {
    effectsVolume_ = clampValue(volume, 0.0f, 1.0f);
    if (!available_) return;
    // Each channel keeps its own scale: an effects volume of 0.5 and a scale of 0.5 give 32 of
    // 128.
    for (int c = 0; c < EFFECT_CHANNELS; ++c)
        Mix_Volume(c, static_cast<int>(std::lround(effectsVolume_ * channelScale_[c] * MIX_MAX_VOLUME)));
}

void SoundManager::playEffect(const std::string& name, float volumeScale) {
    if (!available_) {
        lookUpSilently(name);
        return;
    }
    Decoded* effect = load(name, effects_);
    if (!effect) return;
    float scale = clampValue(volumeScale, 0.0f, 1.0f);
    int volume = static_cast<int>(std::lround(effectsVolume_ * scale * MIX_MAX_VOLUME));
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    channelScale_[channel] = scale;
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, effect->chunk, 0) < 0)
        Log::warning("Sound: \"" + name + "\" cannot be played (" + Mix_GetError() + ")");
}

int SoundManager::playingEffectCount() const { return available_ ? Mix_Playing(-1) : 0; }

bool SoundManager::preloadEffect(const std::string& name) {
    if (!available_) lookUpSilently(name);
    return available_ && load(name, effects_) != nullptr;
}

void SoundManager::renderMusic(int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A track still being decoded holds its place: it starts from its beginning once ready.
    if (!song_ || !song_->ready.load(std::memory_order_acquire) || musicPaused_ || frames <= 0) return;
    if (song_->failed()) {
        song_ = nullptr;
        songName_.clear();
        return;
    }
    std::size_t written = resampleMix(song_->samples(), song_->frames(), OUTPUT_CHANNELS, songPosition_, musicPitch_,
                                      songLoop_, musicVolume_, out, static_cast<std::size_t>(frames));
    if (written < static_cast<std::size_t>(frames) && !songLoop_) {
        song_ = nullptr;
        songName_.clear();
    }
}

// length is in bytes: 4096 bytes are 1024 stereo frames.
void SoundManager::musicHook(void* self, uint8_t* stream, int length) {
    // The stream arrives silent; channels are mixed in on top after this.
    static_cast<SoundManager*>(self)->renderMusic(reinterpret_cast<int16_t*>(stream),
                                                  length / static_cast<int>(sizeof(int16_t) * OUTPUT_CHANNELS));
}

} // namespace engine
