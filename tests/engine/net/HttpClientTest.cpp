// The HTTP client against the local server: faults, limits, redirects, the
// completion rule (main thread, phase 6, a later frame, once), concurrency,
// abort, owners and shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/Core.h"
#include "engine/data/JsonBinding.h"
#include "engine/net/Http.h"
#include "engine/render/Texture.h"
#include "tests/support/LogLines.h"
#include "tests/support/TestHttpServer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What one completion callback saw.
struct Seen {
    // Counts the calls instead of setting a flag, so a second completion shows up as 2.
    int calls = 0;
    bool mainThread = false;
    Phase phase = Phase::Clocks;
    long long frame = 0;
};

// Each test gets its own engine, local server and scratch directory. Tests start a request, step
// the engine until the result has been delivered, and look at what the callback recorded in a
// Seen. The engine is held by pointer so that a test can destroy it while transfers are still
// running.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogSink::Get().Clear();
        Trace::Get().Clear();
        engine_ = std::make_unique<Engine>();
        ASSERT_TRUE(server_.Start());
        client().SetAllowLoopbackHttp(true);
        // The host list applies to requests marked serverChosen; localhost is left out of it on
        // purpose of the table below, where it must be refused by name.
        client().SetAllowedHosts({"127.0.0.1"});
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("pp_http_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The engine, and the client with it, goes first, while the server it may still be talking
        // to is up.
        engine_.reset();
        server_.Stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    HttpClient& client() { return engine_->GetService<HttpClient>(); }

    // The callback keeps a reference to seen and a plain pointer to the engine, so seen has to
    // outlive any step that could complete the request. Start must be called on the thread that
    // steps the engine, because that thread's id is taken as the main one.
    std::shared_ptr<HttpRequest> Start(const std::string& url, HttpOptions o, Seen& seen) {
        auto r = client().Get(url, o);
        const auto main = std::this_thread::get_id();
        Engine* e = engine_.get();
        r->OnCompleted([&seen, main, e](AsyncOperation&) {
            ++seen.calls;
            seen.mainThread = std::this_thread::get_id() == main;
            seen.phase = e->currentPhase();
            seen.frame = e->clock().frameCount;
        });
        return r;
    }

    // Steps frames until `done`, waiting on the worker between frames; bounded in wall-clock time.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is real time, since the transfer runs on a worker whose pace does not depend
        // on the frames stepped. A condition that never comes true returns false after about 20
        // seconds instead of hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // At least one frame runs before the condition is tested, because completions are
            // delivered by stepping.
            engine_->Step(1.0f / 60.0f);
            if (done()) return true;
            client().WaitForWorker(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::unique_ptr<Engine> engine_;
    TestHttpServer server_;
    fs::path dir_;
};

// An empty component that exists to own a request.
class Owner : public Component {};

HttpOptions As(HttpBody body) {
    HttpOptions o;
    o.body = body;
    return o;
}

// Both flags are set apart from each other so that a test can show that localRead does not help a
// request that is also serverChosen.
HttpOptions LocalPicture(bool localRead, bool serverChosen) {
    HttpOptions o = As(HttpBody::Texture);
    o.localRead = localRead;
    o.serverChosen = serverChosen;
    return o;
}

struct FaultCase {
    const char* name;
    std::string address;  // a server path, or a whole URL
    HttpBody body;
    HttpOutcome outcome;
    // The status of the last response received, or 0 if none arrived. A transfer can fail after
    // good headers, so 200 also appears beside NetworkError, and a refused redirect keeps its 302.
    long status;
    const char* error;  // a fragment of the error text; empty on success
    float timeout = 30;
    bool serverChosen = false;
};

TEST_F(HttpTest, FaultTableCompletesOnceOnTheMainThreadInPhaseSixOfALaterFrame) {
    // The limit of 1048576 bytes comes from the default options, as no row sets one. It applies to
    // the decoded size and also when no length was declared. The reset row leaves its fragment
    // empty because its wording is not checked, though an error text is still required.
    const FaultCase cases[] = {
        {"json", "/feed", HttpBody::Text, HttpOutcome::Success, 200, ""},
        {"not found", "/404", HttpBody::Text, HttpOutcome::HttpError, 404, "HTTP/1.1 404 Not Found"},
        {"server error", "/500", HttpBody::Text, HttpOutcome::HttpError, 500, "HTTP/1.1 500 Internal Server Error"},
        {"slow", "/slow", HttpBody::Text, HttpOutcome::NetworkError, 0, "timed out", 0.5f},
        {"headers then stall", "/stall", HttpBody::Text, HttpOutcome::NetworkError, 200, "timed out", 0.5f},
        {"reset mid-body", "/reset", HttpBody::Bytes, HttpOutcome::NetworkError, 200, ""},
        {"cut short", "/short", HttpBody::Text, HttpOutcome::NetworkError, 200, "body shorter than its declared length"},
        {"oversized", "/big", HttpBody::Bytes, HttpOutcome::NetworkError, 200, "body over 1048576 bytes"},
        {"oversized once decoded", "/gzip-big", HttpBody::Bytes, HttpOutcome::NetworkError, 200, "body over 1048576 bytes"},
        {"oversized, no length", "/big-chunked", HttpBody::Bytes, HttpOutcome::NetworkError, 200, "body over 1048576 bytes"},
        {"picture", "/icon.png", HttpBody::Texture, HttpOutcome::Success, 200, ""},
        {"html as picture", "/html.png", HttpBody::Texture, HttpOutcome::NetworkError, 200, "not a picture"},
        {"three redirects", "/redirect/3", HttpBody::Text, HttpOutcome::Success, 200, ""},
        {"four redirects", "/redirect/4", HttpBody::Text, HttpOutcome::NetworkError, 302, "too many redirects"},
        {"redirect to file", "/to-file", HttpBody::Text, HttpOutcome::NetworkError, 302, "redirect to file: refused"},
        {"redirect to ftp", "/to-ftp", HttpBody::Text, HttpOutcome::NetworkError, 302, "protocol refused: ftp"},
        {"ftp address", "ftp://127.0.0.1/feed", HttpBody::Text, HttpOutcome::NetworkError, 0, "protocol refused: ftp"},
        {"file address", "file:///etc/hostname", HttpBody::Text, HttpOutcome::NetworkError, 0, "file: address refused"},
        {"plain http elsewhere", "http://example.com/feed", HttpBody::Text, HttpOutcome::NetworkError, 0, "plain http refused"},
        {"not an address", "no scheme here", HttpBody::Text, HttpOutcome::NetworkError, 0, "malformed address"},
        {"closed port", "http://127.0.0.1:1/feed", HttpBody::Text, HttpOutcome::NetworkError, 0, "connection refused"},
        {"server-chosen, listed", "/feed", HttpBody::Text, HttpOutcome::Success, 200, "", 30, true},
        {"server-chosen, unlisted", "http://localhost:1/feed", HttpBody::Text, HttpOutcome::NetworkError, 0,
         "host not allowed: localhost", 30, true},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A leading slash marks a path on the local server; anything else is used as it stands, so
        // that refused schemes and hosts can be tried.
        std::string url = c.address[0] == '/' ? server_.Url(c.address) : c.address;
        HttpOptions o;
        o.body = c.body;
        o.totalTimeoutSeconds = c.timeout;
        o.serverChosen = c.serverChosen;
        Seen seen;
        // Read before the request starts, so the later comparison proves that the completion fell
        // in a later frame.
        long long started = engine_->clock().frameCount;
        auto r = Start(url, o, seen);
        // Refusals that need no network, such as a malformed address, must not call back from
        // inside Get either.
        EXPECT_EQ(seen.calls, 0) << "completed inside the call";
        ASSERT_TRUE(StepUntil([&] { return r->isDone; }));
        EXPECT_EQ(seen.calls, 1);
        EXPECT_TRUE(seen.mainThread);
        EXPECT_EQ(seen.phase, Phase::MainThread);
        EXPECT_GT(seen.frame, started);
        EXPECT_EQ(r->outcome(), c.outcome) << HttpOutcomeName(r->outcome()) << ": " << r->error();
        EXPECT_EQ(r->status(), c.status);
        if (*c.error) {
            EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
        }
        if (c.outcome == HttpOutcome::Success) {
            EXPECT_EQ(r->error(), "");
        } else {
            EXPECT_FALSE(r->error().empty());
            // A failed request gives out no partial body, even where bytes had arrived before the
            // failure, as in the reset and cut short rows.
            EXPECT_TRUE(r->text().empty());
            EXPECT_TRUE(r->bytes().empty());
            EXPECT_EQ(r->texture(), nullptr);
        }
        // Two more frames give a repeated completion the chance to show.
        engine_->StepFrames(2);
        EXPECT_EQ(seen.calls, 1);
    }
    // The json case, the end of the chain of three and the listed host: the chain of four stops short.
    EXPECT_EQ(server_.Count("/feed"), 3);
}

TEST_F(HttpTest, StartedEarlyInAFrameCompletesInALaterFrameEvenWhenReadyBeforePhaseSix) {
    // Requests start in phase 3; phase 5 waits until the transfer is over, so its result
    // is ready before the same frame's phase 6.
    std::vector<Seen> seen(2);
    std::vector<std::shared_ptr<HttpRequest>> rs;
    long long started = -1;
    engine_->AddSystem(Phase::Start, [&] {
        // The system runs on each frame, and this lets it start the requests on the first one
        // only.
        if (started >= 0) return;
        started = engine_->clock().frameCount;
        rs.push_back(Start(server_.Url("/feed"), {}, seen[0]));
        // Refused without a transfer, so this result has nothing to wait for, and it still has to
        // come a frame later.
        rs.push_back(Start("ftp://127.0.0.1/feed", {}, seen[1]));
    });
    engine_->AddSystem(Phase::Input, [&] {
        if (engine_->clock().frameCount == started) client().WaitForWorker(std::chrono::seconds(10));
    });
    engine_->Step(1.0f / 60.0f);
    ASSERT_EQ(rs.size(), 2u);
    // The feed was already waiting when phase 6 of this frame ran, and neither request may
    // complete in it.
    EXPECT_EQ(seen[0].calls + seen[1].calls, 0);
    ASSERT_TRUE(StepUntil([&] { return rs[0]->isDone && rs[1]->isDone; }));
    EXPECT_TRUE(rs[0]->succeeded()) << rs[0]->error();
    for (const Seen& s : seen) {
        EXPECT_EQ(s.calls, 1);
        // Exactly the next frame: a ready result is held back by one frame and no longer.
        EXPECT_EQ(s.frame, started + 1);
        EXPECT_EQ(s.phase, Phase::MainThread);
    }
}

TEST_F(HttpTest, BodiesArriveAsTextBytesAndReadableTexture) {
    Seen a, b, c;
    auto text = Start(server_.Url("/feed"), {}, a);
    auto bytes = Start(server_.Url("/icon.png"), As(HttpBody::Bytes), b);
    auto picture = Start(server_.Url("/icon.png"), As(HttpBody::Texture), c);
    ASSERT_TRUE(StepUntil([&] { return text->isDone && bytes->isDone && picture->isDone; }));
    EXPECT_EQ(text->text(), TestHttpServer::kFeedJson);
    EXPECT_EQ(text->Header("Content-Type"), "application/json");
    EXPECT_EQ(bytes->bytes(), TestHttpServer::SmallPng());
    ASSERT_NE(picture->texture(), nullptr);
    EXPECT_EQ(picture->texture()->width(), 2);
    EXPECT_TRUE(picture->texture()->isReadable());
    // Rows count from the bottom, so in a picture 2 pixels high the top row is y = 1.
    EXPECT_NEAR(picture->texture()->GetPixel(0, 1).r, 1.0f, 1e-3);  // the top-left pixel is red

    auto records = Trace::Get().OfKind("http");
    // One record for each of the three requests, written whatever kind of body was asked for.
    ASSERT_EQ(records.size(), 3u);
    for (const auto& rec : records) {
        EXPECT_EQ(rec["method"], "GET");
        EXPECT_EQ(rec["status"], 200);
        EXPECT_EQ(rec["error"], "");
    }
}

TEST_F(HttpTest, ProgressFollowsTheDeclaredLength) {
    Seen seen;
    auto r = Start(server_.Url("/half"), {}, seen);
    engine_->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(r->progress, 0.0f);
    // The server sends half of the 1000 bytes and holds the rest until Release, so progress rests
    // at 500/1000 = 0.5 and can be compared exactly.
    ASSERT_TRUE(StepUntil([&] { return r->progress >= 0.5f; }));
    EXPECT_FLOAT_EQ(r->progress, 0.5f);
    EXPECT_FALSE(r->isDone);
    server_.Release();
    ASSERT_TRUE(StepUntil([&] { return r->isDone; }));
    EXPECT_FLOAT_EQ(r->progress, 1.0f);
    EXPECT_EQ(r->text().size(), 1000u);
}

TEST_F(HttpTest, PictureOverTheSideCapGivesNoTexture) {
    Seen seen;
    auto r = Start(server_.Url("/icon.png"), [] {
        HttpOptions o = As(HttpBody::Texture);
        // The picture is 2 pixels wide and high, one over this cap, so the request fails although
        // the download itself was good.
        o.maxPictureSide = 1;
        return o;
    }(), seen);
    ASSERT_TRUE(StepUntil([&] { return r->isDone; }));
    EXPECT_EQ(r->outcome(), HttpOutcome::NetworkError);
    EXPECT_EQ(r->texture(), nullptr);
}

// The body goes to a file with .part added to its name, and the target appears only when the
// request has succeeded. Neither a partial file nor an error page may be left under either name.
TEST_F(HttpTest, StreamedFileIsRenamedOnSuccessAndRemovedOnFailure) {
    struct Case {
        const char* path;
        bool kept;
    } cases[] = {{"/icon.png", true}, {"/big", false}, {"/reset", false}, {"/404", false}, {"/redirect/4", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fs::path target = dir_ / "out.bin";
        std::error_code ec;
        // The first row leaves a finished file behind, which would make the failing rows look as
        // if they had kept one.
        fs::remove(target, ec);
        Seen seen;
        HttpOptions o = As(HttpBody::File);
        o.filePath = target.string();
        auto r = Start(server_.Url(c.path), o, seen);
        ASSERT_TRUE(StepUntil([&] { return r->isDone; }));
        EXPECT_EQ(r->succeeded(), c.kept) << r->error();
        EXPECT_EQ(fs::exists(target), c.kept);
        EXPECT_FALSE(fs::exists(target.string() + ".part"));
        if (c.kept) {
            EXPECT_EQ(fs::file_size(target), TestHttpServer::SmallPng().size());
        }
    }
}

TEST_F(HttpTest, LocalReadUsesTheSameLoaderOnlyWhenAskedFor) {
    fs::path file = dir_ / "pic.png";
    {
        std::ofstream f(file, std::ios::binary);
        const auto& png = TestHttpServer::SmallPng();
        f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // The path is absolute and begins with a slash, which gives the usual three slashes after the
    // scheme.
    std::string url = "file://" + file.string();
    Seen a, b, c;
    auto asked = Start(url, LocalPicture(true, false), a);
    auto notAsked = Start(url, As(HttpBody::Texture), b);
    auto serverChosen = Start(url, LocalPicture(true, true), c);
    ASSERT_TRUE(StepUntil([&] { return asked->isDone && notAsked->isDone && serverChosen->isDone; }));
    ASSERT_NE(asked->texture(), nullptr) << asked->error();
    EXPECT_EQ(asked->texture()->height(), 2);
    EXPECT_EQ(notAsked->texture(), nullptr);
    EXPECT_EQ(serverChosen->texture(), nullptr);
}

struct FeedRecord {
    // The starting value is a marker: if it is still there after a failed read, the record was not
    // touched.
    std::vector<std::string> items = {"kept"};
    PP_JSON_FIELDS(FeedRecord, items)
};

TEST_F(HttpTest, HtmlWhereJsonIsExpectedLeavesTheBoundRecordUntouched) {
    Seen seen;
    auto r = Start(server_.Url("/html"), {}, seen);
    ASSERT_TRUE(StepUntil([&] { return r->isDone; }));
    // To the client a page of HTML is a good text response; the mismatch comes out when the text
    // is read as JSON.
    ASSERT_TRUE(r->succeeded());
    FeedRecord feed;
    EXPECT_FALSE(FromJson(r->text(), feed, JsonReadPolicy::Reader));
    EXPECT_EQ(feed.items, std::vector<std::string>{"kept"});
    EXPECT_FALSE(LogSink::Get().Lines().empty());
}

TEST_F(HttpTest, FiveAtOnceAreAllInFlightAndEachCompletesOnce) {
    std::vector<Seen> seen(5);
    std::vector<std::shared_ptr<HttpRequest>> rs;
    // The number in the query tells the five addresses apart, while the path they are counted
    // under stays the same.
    for (int i = 0; i < 5; ++i) rs.push_back(Start(server_.Url("/hold?n=" + std::to_string(i)), {}, seen[i]));
    // Waiting until the server holds all five proves that they overlap; a client that sent them
    // one after another would never get past one.
    ASSERT_TRUE(StepUntil([&] { return server_.inFlight() == 5; }));
    EXPECT_EQ(client().inFlight(), 5u);
    server_.Release();
    // Waits on the client's own count, then the extra frames below would reveal a second
    // completion.
    ASSERT_TRUE(StepUntil([&] { return client().inFlight() == 0; }));
    engine_->StepFrames(3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].calls, 1) << i;
        EXPECT_EQ(rs[i]->text(), "held");
    }
    EXPECT_EQ(server_.peakInFlight(), 5);
    EXPECT_EQ(server_.Queries("/hold").size(), 5u);
}

TEST_F(HttpTest, AbortedRequestRunsNoCompletion) {
    std::vector<Seen> seen(5);
    std::vector<std::shared_ptr<HttpRequest>> rs;
    for (int i = 0; i < 5; ++i) rs.push_back(Start(server_.Url("/hold"), {}, seen[i]));
    ASSERT_TRUE(StepUntil([&] { return server_.inFlight() == 5; }));
    rs[2]->Abort();
    // The outcome changes inside Abort, without waiting for a step or for the worker.
    EXPECT_EQ(rs[2]->outcome(), HttpOutcome::Aborted);
    server_.Release();
    // The aborted request never becomes done, so the wait is on the two in-flight counts; waiting
    // for isDone on all five would run into the time limit.
    ASSERT_TRUE(StepUntil([&] { return client().inFlight() == 0 && server_.inFlight() == 0; }));
    engine_->StepFrames(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(seen[i].calls, i == 2 ? 0 : 1) << i;
    EXPECT_FALSE(rs[2]->isDone);
    rs[2]->Abort();  // again: nothing
}

TEST_F(HttpTest, ShutdownAbortsJoinsAndRunsNoCompletionAfter) {
    std::vector<Seen> seen(5);
    std::vector<std::shared_ptr<HttpRequest>> rs;
    for (int i = 0; i < 5; ++i) rs.push_back(Start(server_.Url("/hold"), {}, seen[i]));
    ASSERT_TRUE(StepUntil([&] { return server_.inFlight() == 5; }));
    // Shutdown comes before Release, so the five are still held by the server and none can have
    // finished by itself.
    client().Shutdown();
    server_.Release();
    engine_->StepFrames(5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].calls, 0) << i;
        EXPECT_EQ(rs[i]->outcome(), HttpOutcome::Aborted);
    }
    Seen late;
    // The client still hands back a request object after shutdown, which lets the callback be
    // attached, but it logs an error and never completes it.
    auto after = Start(server_.Url("/feed"), {}, late);
    engine_->StepFrames(3);
    EXPECT_EQ(late.calls, 0);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "request after shutdown"));
}

TEST_F(HttpTest, EngineGoingWithTransfersInFlightRunsNothingAfter) {
    Seen seen;
    auto r = Start(server_.Url("/hold"), {}, seen);
    ASSERT_TRUE(StepUntil([&] { return server_.inFlight() == 1; }));
    // Destroys the client while the server still holds its request. The test's shared pointer
    // keeps the request object alive beyond that, so Abort can still be called on it below.
    engine_.reset();
    server_.Release();
    EXPECT_EQ(seen.calls, 0);
    r->Abort();  // the client is gone: nothing
    engine_ = std::make_unique<Engine>();
}

TEST_F(HttpTest, CompletionNeverReachesADeadOwner) {
    // The component row destroys the whole object, and the component goes with it; that row
    // differs from the first in which of the two was named as owner.
    struct Case {
        const char* name;
        bool ownComponent;
        bool destroyBeforeAnswer;
    } cases[] = {{"object gone while held", false, true},
                 {"component gone while held", true, true},
                 {"owner alive", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = engine_->CreateObject("owner");
        Component* comp = o->AddComponent<Owner>();
        Seen seen;
        auto r = Start(server_.Url("/hold"), {}, seen);
        if (c.ownComponent) r->SetOwner(comp);
        else r->SetOwner(o);
        // The owner must be destroyed while the request is under way, so the request has to have
        // reached the server first.
        ASSERT_TRUE(StepUntil([&] { return server_.inFlight() == 1; }));
        if (c.destroyBeforeAnswer) {
            engine_->Destroy(o);
            // A frame passes between the destroy and the answer, so the owner is gone by the time
            // the result arrives.
            engine_->Step(1.0f / 60.0f);
        }
        server_.Release();
        // With a dead owner the request never becomes done, so both counts are watched instead of
        // isDone.
        ASSERT_TRUE(StepUntil([&] { return client().inFlight() == 0 && server_.inFlight() == 0; }));
        engine_->StepFrames(2);
        EXPECT_EQ(seen.calls, c.destroyBeforeAnswer ? 0 : 1);
        EXPECT_EQ(r->isDone, !c.destroyBeforeAnswer);
        if (!c.destroyBeforeAnswer) engine_->Destroy(o);
        engine_->Step(1.0f / 60.0f);
        // Release opened the gate, and this closes it again so that the next row's request is held
        // too.
        server_.Hold();
    }
}

}  // namespace
