/*
 * Checks that gesture templates are read from XML files into named point lists, and that unusable
 * files are dropped without stopping the rest. The fixture gives each test its own temporary
 * folder and an empty log. A test writes files there, calls the single-file or the folder reader,
 * then inspects the returned templates and the error lines. The log sink is a shared singleton, so
 * the line counts are meaningful only because SetUp clears it.
 */
#include "engine/gesture/GestureTemplateReader.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/xml/Xml.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

class GestureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("gestures_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so leftovers of an aborted run are removed before the folder is
        // made.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        LogSink::Get().Clear();
    }
    void TearDown() override {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::filesystem::path dir_;
};

// The first stroke carries T and the second does not. The number forms vary too: -2.25e1 must read
// as -22.5 and +0 as 0.
const char* kSquare = R"(<?xml version="1.0" encoding="utf-8"?>
<Gesture Name="square">
  <Stroke index="1">
    <Point X="0" Y="0" T="0" /><Point X="10" Y="0" T="1" /><Point X="10" Y="10" T="2" />
  </Stroke>
  <Stroke index="2">
    <Point X="10.5" Y="-2.25e1" /><Point X="+0" Y="10" />
  </Stroke>
</Gesture>)";

}  // namespace

TEST_F(GestureFiles, ATemplateFileFillsNamePointsAndStrokeIdsAndItsExactCopyScoresOne) {
    auto t = ReadGestureTemplateFile(Write("square.xml", kSquare));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->name, "square");
    // Stroke ids are expected from 0, though the index attributes in the file are 1 and 2.
    struct P {
        double x, y;
        int stroke;
    } want[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {10.5, -22.5, 1}, {0, 10, 1}};
    ASSERT_EQ(t->points.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_DOUBLE_EQ(t->points[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(t->points[i].y, want[i].y) << i;
        EXPECT_EQ(t->points[i].strokeId, want[i].stroke) << i;
    }

    PointCloudRecognizer recognizer;
    ASSERT_TRUE(recognizer.AddTemplate(*t));
    auto result = recognizer.Recognize(t->points);
    EXPECT_EQ(result.name, "square");
    EXPECT_DOUBLE_EQ(result.score, 1.0);
}

TEST_F(GestureFiles, BadFilesAreSkippedWithOneLineEachAndTheOthersLoad) {
    // The a_ and z_ prefixes put square before line, the order asserted below; sorting by gesture
    // name would reverse it.
    Write("a_square.xml", kSquare);
    Write("z_line.xml", R"(<G Name="line"><Stroke><Point X="0" Y="0"/><Point X="1" Y="1"/></Stroke></G>)");
    Write("notes.txt", "not a template");
    // The padding in the oversize text alone fills the limit, so the markup takes it over.
    struct Bad {
        const char* file;
        std::string text;
        const char* why;
    } bad[] = {
        {"malformed.xml", "<Gesture Name=\"m\"><Stroke><Point X=\"0\" Y=\"0\"></Stroke>", "XML refused"},
        {"oversize.xml",
         "<Gesture Name=\"big\"><Stroke>" + std::string(XmlDocument::kDefaultMaxBytes, ' ') +
             "<Point X=\"0\" Y=\"0\"/><Point X=\"1\" Y=\"0\"/></Stroke></Gesture>",
         "larger than 1048576 bytes"},
        {"bomb.xml",
         "<!DOCTYPE g [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<Gesture Name=\"&b;\"><Stroke><Point X=\"0\" Y=\"0\"/><Point X=\"1\" Y=\"0\"/></Stroke></Gesture>",
         "DOCTYPE is not allowed"},
        {"nopoints.xml", "<Gesture Name=\"empty\"><Stroke/><Stroke></Stroke></Gesture>", "no points"},
        {"noname.xml", "<Gesture><Stroke><Point X=\"0\" Y=\"0\"/></Stroke></Gesture>", "no Name"},
        {"comma.xml", "<Gesture Name=\"c\"><Stroke><Point X=\"0,5\" Y=\"0\"/></Stroke></Gesture>",
         "point 1 has no readable X and Y"},
        {"noy.xml", "<Gesture Name=\"c\"><Stroke><Point X=\"0\" Y=\"0\"/><Point X=\"1\"/></Stroke></Gesture>",
         "point 2 has no readable X and Y"},
        {"empty.xml", "", "XML refused"},
    };
    for (const auto& b : bad) Write(b.file, b.text);

    auto templates = LoadGestureTemplates(dir_.string());
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0].name, "square");
    EXPECT_EQ(templates[1].name, "line");
    for (const auto& b : bad) {
        EXPECT_EQ(LogLineCount(LogLevel::Error, b.file), 1) << b.file;
        // This finds the reason in some line, not necessarily this file's; the count above ties a
        // line to the file.
        EXPECT_TRUE(HasLogLine(LogLevel::Error, b.why)) << b.file;
    }
    EXPECT_EQ(LogLineCount(LogLevel::Error, "notes.txt"), 0) << "only .xml files are templates";
}

TEST_F(GestureFiles, MissingFileOrFolder) {
    EXPECT_FALSE(ReadGestureTemplateFile((dir_ / "none.xml").string()).has_value());
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "missing file"));
    EXPECT_TRUE(LoadGestureTemplates((dir_ / "no-folder").string()).empty());
}
