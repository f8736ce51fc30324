/*
 * Runs AudioManager with its pooled AudioSourceItem channels, its music source and its listener
 * against a temporary assets folder, where a clip is a small JSON sidecar giving its length.
 * Sidecars have to be written before the first AudioManager::Instance() call, because the manager
 * fills its clip table when it is created. The tests then start sounds, step the engine and follow
 * a channel from taken, to silent, to free three frames later and reused. Log lines, trace records
 * and the manager's public fields serve as evidence, and the shared ones are reset before each
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/asset/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/data/AppInfo.h"
#include "engine/data/Preferences.h"
#include "frame/AudioListenerCtrl.h"
#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"
#include "frame/DontDestory.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60;

// A temporary assets folder with clip sidecars, a fresh engine and store.
class AudioTestBase : public ::testing::Test {
protected:
    // As a fixture member the engine outlives TearDown, so it is destroyed when the assets folder
    // is already gone and the old root is back.
    Engine e;
    fs::path dir;
    std::string savedRoot;

    void SetUp() override {
        RegisterEngineTypes();
        Preferences::Install(nullptr);
        AppInfo::Reset();
        // The language answer is cached outside the engine, so without this a test would inherit
        // the one worked out in an earlier test.
        DontDestory::ResetIszhCache();
        LogSink::Get().Clear();
        Trace::Get().Clear();
        // The process id and the test name keep runs side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("pp_audiomgr_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since a stray
        // sidecar would change the clip count.
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        savedRoot = Resources::AssetsRoot();
        Resources::SetAssetsRoot(dir.string());
    }
    void TearDown() override {
        Resources::SetAssetsRoot(savedRoot);
        fs::remove_all(dir);
        AppInfo::Reset();
        DontDestory::ResetIszhCache();
    }

    // `rel` is a resource path such as "Sounds/click1".
    void Clip(const std::string& rel, double seconds) {
        fs::path p = dir / "Resources" / (rel + ".clip.json");
        // The path may name subfolders, as in "Sounds/sub/water", and opening a file does not
        // create them.
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a manager can read it.
        std::ofstream(p) << "{\"length\": " << seconds << "}";
    }
    // The usual table: short and looping sounds and two tracks.
    void StandardClips() {
        Clip("Sounds/click1", 0.1);
        Clip("Sounds/water", 1.0);
        Clip("Sounds/music/SelectRoom_Bg", 60);
        Clip("Sounds/music/ElvesHole_Bg", 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(kDt);
    }
    // Steps until the channel's source stops; the number of frames taken.
    int FramesUntilSilent(AudioSourceItem* item) {
        // 600 frames are ten seconds, so a looping sound passed here by mistake fails the test
        // instead of hanging it.
        for (int i = 1; i <= 600; ++i) {
            e.Step(kDt);
            AudioSource* s = item->audioSource.Get();
            // A channel whose source is gone counts as silent too.
            if (!s || !s->isPlaying()) return i;
        }
        ADD_FAILURE() << "the sound never ended";
        return -1;
    }
    // Counts direct children only, so a channel moved under another object is not included.
    static int ChannelChildren(AudioManager* m) {
        int n = 0;
        for (const auto& c : m->gameObject()->children())
            if (c->name() == "MyAudioSource") ++n;
        return n;
    }
    static bool Warned(const std::string& line) { return LogSink::Get().Contains(line, LogLevel::Warning); }
    static bool WarnedAbout(const std::string& part) {
        // Finds the part anywhere in a warning, so a caller can give just the clip's path without
        // the wording around it.
        for (const auto& l : LogSink::Get().Lines())
            if (l.level == LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

class AudioManagerTest : public AudioTestBase {};

TEST_F(AudioManagerTest, CreationFilesEachClipUnderItsMemberAndLogsTheCount) {
    Clip("Sounds/click1", 0.1);
    Clip("Sounds/sub/water", 1.0);
    Clip("Sounds/StartBtn", 0.5);      // names no member
    Clip("Sounds/zz/click1", 0.3);     // repeats a member; sorts after Sounds/click1
    Clip("Sounds_en/boyLaugh1", 2.0);
    Clip("Sounds_zh/boyLaugh2", 1.0);  // other language: not loaded

    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Singleton of AudioManager");
    // Six sidecars leave three clips. The last part of the path picks the member, whatever the
    // subfolder; StartBtn and the second click1 are turned away with a warning, and the other
    // language's folder is not loaded.
    EXPECT_TRUE(LogSink::Get().Contains("ClipsLength:3", LogLevel::Info));
    ASSERT_EQ(m->myAudioClip.size(), 3u);
    EXPECT_EQ(m->myAudioClip.at(SoundType::click1)->path, "Sounds/click1");
    EXPECT_EQ(m->myAudioClip.at(SoundType::water)->path, "Sounds/sub/water");
    EXPECT_EQ(m->myAudioClip.at(SoundType::boyLaugh1)->path, "Sounds_en/boyLaugh1");
    EXPECT_TRUE(WarnedAbout("Sounds/StartBtn"));
    EXPECT_TRUE(WarnedAbout("Sounds/zz/click1"));

    AudioSource* music = m->musicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    // The music source sits on the manager's own object, not on a pooled child, so it never shows
    // up among the channels.
    EXPECT_EQ(music->gameObject(), m->gameObject());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(m->GetNowMusicClipName(), "");

    AudioListenerCtrl* ctrl = m->listenerCtrl.Get();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->gameObject()->name(), "AudioListener");
    EXPECT_EQ(ctrl->transform()->parent(), m->transform());
    EXPECT_NE(ctrl->GetComponent<AudioListener>(), nullptr);
    EXPECT_EQ(AudioListener::ActiveCount(), 1);

    // A second access returns the same manager, and the listener count shows that its setup did
    // not run again.
    EXPECT_EQ(AudioManager::Instance(), m);
    EXPECT_EQ(AudioListener::ActiveCount(), 1) << "a second access creates no second listener";
    e.Step(kDt);
    EXPECT_EQ(m->gameObject()->scene(), e.persistentScene()) << "survives scene loads after its start";
}

TEST_F(AudioManagerTest, WithoutAnyClipsTheMusicChannelStillExists) {
    AudioManager* m = AudioManager::Instance();
    EXPECT_TRUE(LogSink::Get().Contains("ClipsLength:0", LogLevel::Info));
    EXPECT_TRUE(m->myAudioClip.empty());
    // An empty table is not a failure: the manager is still created in full and can be asked to
    // play.
    EXPECT_NE(m->musicAudioSource.Get(), nullptr);
}

TEST_F(AudioManagerTest, TheLanguageFolderFollowsTheSystemLanguage) {
    Clip("Sounds_zh/boyLaugh1", 1.0);
    Clip("Sounds_en/boyLaugh1", 2.0);
    struct Row {
        const char* language;
        const char* path;
    };
    for (const Row& r : {Row{"ChineseTraditional", "Sounds_zh/boyLaugh1"}, Row{"English", "Sounds_en/boyLaugh1"}}) {
        // The language and the cache have to be set before the manager is created, since that is
        // when it chooses the folder.
        AppInfo::Get().systemLanguage = r.language;
        DontDestory::ResetIszhCache();
        // Each row gets its own engine, so Instance() builds a new manager and files the clips
        // again under the language just set.
        Engine local;
        AudioManager* m = AudioManager::Instance();
        ASSERT_EQ(m->myAudioClip.count(SoundType::boyLaugh1), 1u) << r.language;
        EXPECT_EQ(m->myAudioClip.at(SoundType::boyLaugh1)->path, r.path) << r.language;
        EXPECT_TRUE(LogSink::Get().Contains("ClipsLength:1")) << "the same member in both folders is no repeat";
    }
}

TEST_F(AudioManagerTest, AChannelIsFreedThreeFramesAfterItsClipEndsAndThenReused) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    Ref<AudioSourceItem> ch = m->PlaySound(SoundType::click1);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->gameObject()->name(), "MyAudioSource");
    EXPECT_EQ(ch->transform()->parent(), m->transform());
    EXPECT_EQ(ch->audioname, "click1");
    AudioSource* src = ch->audioSource.Get();
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FALSE(src->loop);
    EXPECT_FLOAT_EQ(src->spatialBlend(), 0);
    int completes = 0, collects = 0;
    // Both listeners only count, which lets the test tell the end of the clip (complete) from the
    // later release of the channel (collect).
    ch->onComplete.Add("test", [&] { ++completes; });
    ch->onCollect.Add("test", [&] { ++collects; });

    FramesUntilSilent(ch.Get());
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(ch->onComplete.empty()) << "listeners are dropped once raised";
    EXPECT_EQ(src->clip(), nullptr) << "reset as soon as the clip ends";

    // The clip has just ended. Of the next three frames, the channel is still taken after the
    // first and second, and is free after the third.
    e.Step(kDt);
    // The loop cannot use the first channel yet, so it opens a second, which is why the pool holds
    // two entries at the end.
    Ref<AudioSourceItem> other = m->PlaySound(SoundType::water, true);
    EXPECT_NE(other, ch) << "still taken one frame after the end";
    e.Step(kDt);
    EXPECT_EQ(ch->audioname, "click1") << "still shows its clip two frames after the end";
    EXPECT_EQ(collects, 0);

    e.Step(kDt);
    EXPECT_EQ(ch->audioname, "none");
    EXPECT_EQ(collects, 1);
    // The freed channel is handed out again in place of a third one being made.
    EXPECT_EQ(Ref<AudioSourceItem>(m->PlaySound(SoundType::click1)), ch);
    EXPECT_EQ(m->SourceItems.size(), 2u);
}

TEST_F(AudioManagerTest, TheSameMemberTwiceUsesTwoChannelsAndThePoolStopsGrowing) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    AudioSourceItem* a = m->PlaySound(SoundType::click1);
    AudioSourceItem* b = m->PlaySound(SoundType::click1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The click lasts about 6 frames and its channel is freed 3 frames later, so 12 frames leave
    // both channels free with some to spare.
    Frames(12);
    // Compared as sets, because the order in which free channels are handed out does not matter
    // here.
    std::set<AudioSourceItem*> again{m->PlaySound(SoundType::click1), m->PlaySound(SoundType::click1)};
    EXPECT_EQ(again, (std::set<AudioSourceItem*>{a, b}));
    EXPECT_EQ(m->SourceItems.size(), 2u);
    EXPECT_EQ(ChannelChildren(m), 2);
}

TEST_F(AudioManagerTest, AMemberWithoutAClipWarnsAndTakesNoChannel) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    struct Row {
        bool positional;
        SoundType id;
        const char* warning;
    };
    // `none` is treated like any other member: without a clip it gives the same kind of warning
    // under its own name.
    const Row rows[] = {{false, SoundType::gou, "gou声音不存在"},
                        {true, SoundType::gou, "gou声音不存在"},
                        {false, SoundType::none, "none声音不存在"}};
    for (const Row& r : rows) {
        LogSink::Get().Clear();
        AudioSourceItem* got = r.positional ? m->PlaySound_3D(r.id) : m->PlaySound(r.id);
        EXPECT_EQ(got, nullptr) << r.warning;
        EXPECT_TRUE(Warned(r.warning)) << r.warning;
    }
    // Neither a pool entry nor a child object was made, so a sound without a clip leaves no
    // channel behind.
    EXPECT_TRUE(m->SourceItems.empty());
    EXPECT_EQ(ChannelChildren(m), 0);
}

TEST_F(AudioManagerTest, AClipNamedNonePlaysAndHoldsItsChannel) {
    StandardClips();
    // With this clip a playing channel carries the name "none", the same text a free channel
    // shows, so the name alone cannot tell whether a channel is free.
    Clip("Sounds/none", 1.0);
    AudioManager* m = AudioManager::Instance();
    AudioSourceItem* n = m->PlaySound(SoundType::none, true);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->audioSource->isPlaying());
    EXPECT_NE(m->PlaySound(SoundType::click1), n) << "a channel playing \"none\" is not free";
    EXPECT_TRUE(n->audioSource->isPlaying());
}

TEST_F(AudioManagerTest, PositionalSoundsUseTheRollOffAndComeBackFlatUnderTheManager) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    GameObject* fountain = e.CreateObject("Fountain");
    fountain->transform()->SetPosition({3, 1, 0});

    Ref<AudioSourceItem> loop = m->PlaySound_3D(SoundType::water, true);
    ASSERT_TRUE(loop);
    // The caller places a positional sound by moving its channel under the object that makes it,
    // so the channel leaves the manager until it ends or is stopped.
    loop->transform()->SetParent(fountain->transform(), false);
    loop->transform()->SetLocalPosition({0, 0, 0});
    AudioSource* src = loop->audioSource.Get();
    EXPECT_FLOAT_EQ(src->spatialBlend(), 1);
    EXPECT_EQ(src->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(src->minDistance(), 10);
    EXPECT_FLOAT_EQ(src->maxDistance(), 20);
    const AnimationCurve& spread = src->GetCustomCurve(AudioSourceCurveType::Spread);
    // The spread curve has two keys and falls from 0.5 at 0 to 0 at 10.
    ASSERT_EQ(spread.length(), 2);
    EXPECT_FLOAT_EQ(spread.keys()[0].time, 0);
    EXPECT_FLOAT_EQ(spread.keys()[0].value, 0.5f);
    EXPECT_FLOAT_EQ(spread.keys()[1].time, 10);
    EXPECT_FLOAT_EQ(spread.keys()[1].value, 0);
    EXPECT_TRUE(src->loop);

    Ref<AudioSourceItem> once = m->PlaySound_3D(SoundType::click1);
    once->transform()->SetParent(fountain->transform(), false);
    // The first way back to the manager: the clip runs out by itself. The loop below takes the
    // second way, through StopSound.
    FramesUntilSilent(once.Get());
    EXPECT_EQ(once->transform()->parent(), m->transform()) << "an ended sound returns to the manager";
    EXPECT_FLOAT_EQ(once->audioSource->spatialBlend(), 0);

    loop = m->StopSound(loop);
    EXPECT_FALSE(loop);
    // StopSound has emptied the handle, so the channel is reached through the pool, where the
    // first one made is entry 0.
    AudioSourceItem* stopped = m->SourceItems[0].Get();
    EXPECT_EQ(stopped->transform()->parent(), m->transform());
    EXPECT_EQ(stopped->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(stopped->audioSource->spatialBlend(), 0);
}

TEST_F(AudioManagerTest, ChannelsDestroyedWithTheirObjectAreDroppedAndPassedOver) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    GameObject* fountain = e.CreateObject("Fountain");
    Ref<AudioSourceItem> held = m->PlaySound_3D(SoundType::water, true);
    held->transform()->SetParent(fountain->transform(), false);
    Ref<AudioSourceItem> flat = m->PlaySound(SoundType::water, true);
    // The held channel is a child of the fountain and goes with it in the next step, while the
    // pool still has an entry for it.
    object::Destroy(fountain);
    e.Step(kDt);
    ASSERT_FALSE(held) << "went with the fountain";

    // The next calls walk the pool or take the dead handle itself, and must pass over the
    // destroyed channel without touching it.
    m->ChangeSoundVolume(0.5f);
    m->StopAllSound();
    EXPECT_FALSE(flat->audioSource->isPlaying());
    held = m->StopSound(held);
    Frames(3);
    // Three frames after the stop the surviving channel is free again, and the search for a free
    // channel passes over the dead entry to reach it.
    EXPECT_EQ(Ref<AudioSourceItem>(m->PlaySound(SoundType::click1)), flat);
    ASSERT_EQ(m->SourceItems.size(), 1u) << "the dead entry is gone from the pool";
    EXPECT_EQ(m->SourceItems[0], flat);
}

TEST_F(AudioManagerTest, StopSoundSilencesAtOnceWithoutCompletingAndFreesThreeFramesLater) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    Ref<AudioSourceItem> ch = m->PlaySound(SoundType::water, true);
    Frames(5);
    int completes = 0;
    ch->onComplete.Add("test", [&] { ++completes; });
    // The plain pointer keeps the channel in view, since the handle is about to be assigned none.
    AudioSourceItem* item = ch.Get();

    ch = m->StopSound(ch);
    EXPECT_FALSE(ch) << "the handle is assigned none";
    EXPECT_FALSE(item->audioSource->isPlaying());
    EXPECT_EQ(item->audioSource->clip(), nullptr);
    EXPECT_TRUE(item->onComplete.empty());
    // Silence and release are separate steps: the source stopped inside the call, yet the channel
    // keeps its name and stays taken for two more frames.
    Frames(2);
    EXPECT_EQ(item->audioname, "water");
    EXPECT_FALSE(item->IsFree());
    e.Step(kDt);
    EXPECT_EQ(item->audioname, "none");
    EXPECT_TRUE(item->IsFree());
    // A stop drops the listeners without raising them, so code waiting for completion hears
    // nothing when a sound is cut short.
    EXPECT_EQ(completes, 0);

    // Both forms, by pointer and by handle, accept none and give none back.
    EXPECT_EQ(m->StopSound(static_cast<AudioSourceItem*>(nullptr)), nullptr);
    EXPECT_FALSE(m->StopSound(Ref<AudioSourceItem>()));
}

TEST_F(AudioManagerTest, StopAllSoundStopsEveryTakenChannel) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    // This click runs out and frees its channel first, so the stop below meets a reused channel as
    // well as newly made ones.
    AudioSourceItem* idle = m->PlaySound(SoundType::click1);
    Frames(12);
    ASSERT_TRUE(idle->IsFree());
    AudioSourceItem* a = m->PlaySound(SoundType::water, true);
    AudioSourceItem* b = m->PlaySound(SoundType::ElvesHole_Bg, true);
    // Not looping, but one second long, so it is still playing when everything is stopped.
    AudioSourceItem* c = m->PlaySound(SoundType::water);
    ASSERT_EQ(a, idle);
    m->StopAllSound();
    for (AudioSourceItem* item : {a, b, c}) EXPECT_FALSE(item->audioSource->isPlaying());
    Frames(3);
    for (AudioSourceItem* item : {a, b, c}) EXPECT_TRUE(item->IsFree());
}

// A stop leaves a pending free behind; it must never release the channel once
// a later sound has taken it.
TEST_F(AudioManagerTest, AStaleFreeNeverReleasesALaterSound) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    Ref<AudioSourceItem> ch = m->PlaySound(SoundType::water, true);
    AudioSourceItem* item = ch.Get();
    ch = m->StopSound(ch);
    e.Step(kDt);
    // One frame after its stop the channel is not free yet, so this second stop comes while the
    // first release is still pending.
    m->StopAllSound();  // still taken, so stopped again
    int frames = 0;
    // The limit of ten frames makes a channel that is never freed fail the check below instead of
    // looping forever.
    while (!item->IsFree() && frames < 10) {
        e.Step(kDt);
        ++frames;
    }
    ASSERT_TRUE(item->IsFree());
    ch = m->PlaySound(SoundType::water, true);
    ASSERT_EQ(ch.Get(), item);
    // Five frames are more than the three a release takes, so a release left over from either stop
    // would have struck by now.
    Frames(5);
    EXPECT_FALSE(item->IsFree());
    EXPECT_EQ(item->audioname, "water");
    EXPECT_TRUE(item->audioSource->isPlaying());

    // StopAllSound over a free channel, which is then taken at once.
    ch = m->StopSound(ch);
    Frames(3);
    ASSERT_TRUE(item->IsFree());
    // Here the channel is already free. The stop must not schedule a release that would hit the
    // sound started right after it.
    m->StopAllSound();
    ch = m->PlaySound(SoundType::water, true);
    ASSERT_EQ(ch.Get(), item);
    Frames(5);
    EXPECT_FALSE(item->IsFree());
    EXPECT_TRUE(item->audioSource->isPlaying());
}

TEST_F(AudioManagerTest, ADelayedSoundHoldsItsChannelUntilItPlaysAndEnds) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    AudioSourceItem* ch = m->PlaySound(SoundType::click1, false, 0.5f);
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->audioname, "click1");
    EXPECT_NE(m->PlaySound(SoundType::click1), ch) << "taken while it waits";
    // A delay of 0.5 seconds is 30 frames: after 29 the channel is still silent, and the next step
    // starts the sound.
    Frames(29);
    // The source may not exist yet while the sound waits, so both a missing source and a silent
    // one are accepted.
    EXPECT_FALSE(ch->audioSource.Get() && ch->audioSource->isPlaying());
    e.Step(kDt);
    ASSERT_NE(ch->audioSource.Get(), nullptr);
    EXPECT_TRUE(ch->audioSource->isPlaying());
    FramesUntilSilent(ch);
    Frames(3);
    EXPECT_TRUE(ch->IsFree());
}

TEST_F(AudioManagerTest, PlayingAClipOutsideTheTable) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    // Made in code and not filed under any SoundType, so the channel takes its name from the clip
    // itself.
    auto voice = AudioClip::Create("clock_voice", 0.1);
    AudioSourceItem* kept = m->PlaySound(voice, false, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->audioname, "clock_voice");
    AudioSourceItem* freed = m->PlaySound(voice, true, false);
    Frames(12);
    // Both clips ended long before the 12 frames were over; only the channel played with autoKill
    // was released.
    EXPECT_FALSE(kept->IsFree()) << "without autoKill the holder frees it";
    EXPECT_TRUE(freed->IsFree());
    EXPECT_EQ(m->PlaySound(std::shared_ptr<AudioClip>(), true, false), nullptr);
}

// The trace's play records of the music channel, by clip name.
std::vector<std::string> MusicPlays(const AudioManager* m) {
    std::vector<std::string> out;
    std::string path = m->gameObject()->Path();
    // Pooled channels play on objects of their own, so comparing the object path leaves only the
    // music source's records.
    for (const auto& r : Trace::Get().OfKind(kSoundTraceKind))
        if (r["op"] == "play" && r["object"] == path) out.push_back(r["clip"].get<std::string>());
    return out;
}

TEST_F(AudioManagerTest, OfTwoQuickMusicSwitchesOnlyTheSecondFadesIn) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    AudioSource* music = m->musicAudioSource.Get();
    m->PlayMusic(SoundType::SelectRoom_Bg, true);
    Frames(12);  // 0.2 s, still fading out
    m->PlayMusic(SoundType::ElvesHole_Bg, true);
    // A switch takes half a second of fade-out and half a second of fade-in, counted from the
    // second call. After 29 frames the fade-out has one to go, after 59 the new track is almost at
    // full volume, and the 60th completes it.
    Frames(29);
    EXPECT_EQ(m->GetNowMusicClipName(), "") << "the switch waits for the fade-out";
    Frames(30);
    EXPECT_EQ(m->GetNowMusicClipName(), "ElvesHole_Bg");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_GT(music->volume(), 0.9f);
    EXPECT_LT(music->volume(), 1.0f);
    e.Step(kDt);  // one second after the second call
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    // Another full second gives the first, replaced switch time to show up. The trace would keep
    // its record even if the track had been changed again since.
    Frames(60);
    EXPECT_EQ(MusicPlays(m), std::vector<std::string>{"ElvesHole_Bg"});
}

TEST_F(AudioManagerTest, SilencingTheMusicDuringAFadeOutKeepsTheOldTrack) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    AudioSource* music = m->musicAudioSource.Get();
    m->PlayMusic(SoundType::SelectRoom_Bg);
    // The first switch needs 60 frames in all, so after 70 the track plays at full volume.
    Frames(70);
    ASSERT_FLOAT_EQ(music->volume(), 1.0f);
    m->PlayMusic(SoundType::ElvesHole_Bg);
    Frames(10);
    // Ten frames into the 30 of the fade-out, the volume change cancels the pending switch. The
    // old track plays on unheard.
    m->ChangeMusicVolume(0);
    Frames(120);
    EXPECT_EQ(m->GetNowMusicClipName(), "SelectRoom_Bg");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0);
    m->ChangeMusicVolume(1);
    EXPECT_FLOAT_EQ(music->volume(), 1);
    EXPECT_FLOAT_EQ(m->musicVolume, 1) << "the fade-in level is not changed";
    // Raising the volume again does not bring the cancelled switch back: after another second the
    // old track is still there.
    Frames(60);
    EXPECT_EQ(m->GetNowMusicClipName(), "SelectRoom_Bg");
}

TEST_F(AudioManagerTest, AMissingTrackFadesTheMusicOutAndLeavesItClipless) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    AudioSource* music = m->musicAudioSource.Get();
    m->PlayMusic(SoundType::SelectRoom_Bg);
    Frames(70);
    m->PlayMusic(SoundType::Dungeon_Bg);
    EXPECT_TRUE(Warned("Dungeon_Bg声音不存在"));
    // The warning came at the call, but the old track stays until the 30 frames of fade-out are
    // over. This is the halfway point.
    Frames(15);
    EXPECT_LT(music->volume(), 1.0f);
    EXPECT_EQ(m->GetNowMusicClipName(), "SelectRoom_Bg");
    Frames(15);
    EXPECT_EQ(m->GetNowMusicClipName(), "");
    EXPECT_FALSE(music->isPlaying());
    // The level is put back even though nothing plays, so the source is not left at the zero of
    // the fade-out.
    EXPECT_FLOAT_EQ(music->volume(), m->musicVolume);
}

TEST_F(AudioManagerTest, SoundVolumeReachesPlayingFreeAndLaterSounds) {
    StandardClips();
    AudioManager* m = AudioManager::Instance();
    m->PlayMusic(SoundType::SelectRoom_Bg);
    // Brings the music to full volume first, so that any effect of the sound volume on it would
    // show.
    Frames(70);
    AudioSourceItem* idle = m->PlaySound(SoundType::click1);
    Frames(12);
    ASSERT_TRUE(idle->IsFree());
    AudioSourceItem* looping = m->PlaySound(SoundType::water, true);
    AudioSourceItem* freeOne = m->PlaySound(SoundType::click1);
    // The loop still holds its channel while the click has run out, so the change below meets one
    // taken and one free channel.
    Frames(12);
    ASSERT_TRUE(freeOne->IsFree());

    m->ChangeSoundVolume(0);
    EXPECT_FLOAT_EQ(looping->audioSource->volume(), 0);
    EXPECT_FLOAT_EQ(freeOne->audioSource->volume(), 0);
    // Sounds started after the change must take on the new volume too, flat and positional alike.
    AudioSourceItem* flat = m->PlaySound(SoundType::click1);
    AudioSourceItem* positional = m->PlaySound_3D(SoundType::click1);
    EXPECT_FLOAT_EQ(flat->audioSource->volume(), 0);
    EXPECT_FLOAT_EQ(positional->audioSource->volume(), 0);
    EXPECT_FLOAT_EQ(m->musicAudioSource->volume(), 1) << "music has its own volume";

    m->ChangeSoundVolume(1);
    EXPECT_FLOAT_EQ(looping->audioSource->volume(), 1);
    EXPECT_FLOAT_EQ(flat->audioSource->volume(), 1);
    Frames(12);
    EXPECT_FLOAT_EQ(m->PlaySound(SoundType::click1)->audioSource->volume(), 1);
}

class AudioListenerCtrlTest : public AudioTestBase {};

TEST_F(AudioListenerCtrlTest, DestroyingTheListenersObjectLeavesAFreshOneUnderTheManager) {
    AudioManager* m = AudioManager::Instance();
    GameObject* cam = e.CreateObject("Main Camera");
    AudioListenerCtrl* first = m->listenerCtrl.Get();
    // Listeners are moved under a camera this way, which puts them at risk of being destroyed
    // along with it.
    first->transform()->SetParent(cam->transform(), false);
    object::Destroy(cam);
    e.Step(kDt);

    // The replacement hangs under the manager again, where the first one started, and not under
    // the object that was destroyed.
    Transform* fresh = m->transform()->Find("AudioListener");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->gameObject()->GetComponent<AudioListenerCtrl>(), nullptr);
    EXPECT_NE(fresh->gameObject()->GetComponent<AudioListener>(), nullptr);
    EXPECT_EQ(AudioListener::ActiveCount(), 1);
    // The manager's own handle must follow to the replacement, or later users would hold a
    // destroyed listener.
    EXPECT_EQ(m->listenerCtrl.Get(), fresh->gameObject()->GetComponent<AudioListenerCtrl>());

    // Again, straight under the manager.
    object::Destroy(fresh->gameObject());
    e.Step(kDt);
    EXPECT_EQ(AudioListener::ActiveCount(), 1);
}

TEST_F(AudioListenerCtrlTest, TheManagerGoingTakesItsListenerWithoutAReplacement) {
    AudioManager* m = AudioManager::Instance();
    object::Destroy(m->gameObject());
    e.Step(kDt);
    // Existing() can answer none, while Instance() creates a manager on first access and so could
    // not show that it is gone.
    EXPECT_EQ(AudioManager::Existing(), nullptr);
    EXPECT_TRUE(e.FindObjectsOfType<AudioListenerCtrl>().empty());
}

}  // namespace
