// Shared pieces of the data tests: a content server on a loopback port whose answers each test
// sets, and a driver that runs frames of a scene with a fixed frame time while the HTTP client
// delivers its completions, as the game loop does.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "data/GameSettings.h"
#include "data/LevelLoadingInfoCache.h"
#include "data/SystemDataManager.h"
#include "engine/FrameClock.h"
#include "engine/HttpClient.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "support/TempDir.h"

namespace data_test {

/// How the server answers one path.
struct Answer {
    int status = 200;
    std::string body;
    /// Milliseconds before the answer is sent.
    int delayMs = 0;
    /// Never answers (until the server stops): the client's time-out must end the request.
    bool hang = false;
};

class ContentServer {
public:
    ContentServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard lock(mutex_);
                requested_.push_back(req.path);
                auto it = answers_.find(req.path);
                if (it == answers_.end()) {
                    res.status = 404;
                    res.set_content("not here", "text/plain");
                    return;
                }
                a = it->second;
            }
            int waited = 0;
            while ((a.hang || waited < a.delayMs) && !stopping_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                waited += 5;
            }
            res.status = a.status;
            res.set_content(a.body, "application/json");
        });
        // One request per connection: an idle kept-alive connection holds a server thread, and the
        // game asks for 33 files within a few frames.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    /// Base address with the trailing slash, as the content server setting holds it.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void serve(const std::string& file, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_["/" + file] = std::move(answer);
    }
    void serve(const std::string& file, const std::string& body, int delayMs = 0) { serve(file, Answer{200, body, delayMs, false}); }
    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
};

/// A scratch content directory for packaged files; the real content stays where it is.
class ScratchContent {
public:
    ScratchContent() : saved_(engine::Resources::contentDirectory()) {
        engine::Resources::setContentDirectory(dir_.path().string());
    }
    ~ScratchContent() { engine::Resources::setContentDirectory(saved_); }
    void write(const std::string& resource, const std::string& text) {
        std::filesystem::path p = dir_.path() / (resource + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    /// Copies a file of tests/data/fixtures under a resource path.
    void copyFixture(const std::string& fixture, const std::string& resource);
    static std::string fixture(const std::string& name);

private:
    testing_support::TempDir dir_;
    std::string saved_;
};

inline void ScratchContent::copyFixture(const std::string& name, const std::string& resource) {
    write(resource, fixture(name));
}

/// Runs frames of `frameSeconds` on a scene, letting the HTTP client finish its transfers.
class FrameDriver {
public:
    explicit FrameDriver(engine::Scene& scene, engine::HttpClient& http, float frameSeconds = 0.02f)
        : scene_(scene), http_(http), dt_(frameSeconds) {
        engine::FrameClock::install(&clock_);
        clock_.setFixedDeltaTime(dt_);
    }
    ~FrameDriver() { engine::FrameClock::install(nullptr); }

    void frame() {
        clock_.advance(dt_);
        http_.update();
        scene_.update();
        scene_.routines().update(clock_.deltaTime(), clock_.unscaledDeltaTime());
        scene_.lateUpdate();
        scene_.endOfFrame();
    }
    /// Frames for this many seconds of game time.
    void run(float seconds) {
        int frames = static_cast<int>(seconds / dt_ + 0.5f);
        for (int i = 0; i < frames; ++i) frame();
    }
    /// Frames until the condition holds or ten seconds of real time pass; false on time-out.
    bool runUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    engine::FrameClock& clock() { return clock_; }

private:
    engine::Scene& scene_;
    engine::HttpClient& http_;
    float dt_;
    engine::FrameClock clock_;
};

/// Settings, level cache and preferences store of one test, put back afterwards.
class DataTestEnvironment {
public:
    DataTestEnvironment() : store_(dir_.file("prefs.db")) {
        plonk::GameSettings::shared() = plonk::GameSettings();
        plonk::LevelLoadingInfoCache::resetToInitialValues();
        plonk::LevelLoadingInfoCache::setPreferences(&store_);
    }
    ~DataTestEnvironment() {
        plonk::SystemDataManager::hooks = {};
        plonk::LevelLoadingInfoCache::setPreferences(nullptr);
        plonk::LevelLoadingInfoCache::resetToInitialValues();
        plonk::GameSettings::shared() = plonk::GameSettings();
    }
    engine::Preferences& store() { return store_; }
    std::string storePath() const { return dir_.file("prefs.db"); }

private:
    testing_support::TempDir dir_;
    engine::Preferences store_;
};

} // namespace data_test
