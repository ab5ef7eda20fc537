// Accelerometer samples in the scripted mode: the file given with
// --accelerometer, read strictly, and the "sample:N" steps that hand its
// samples out.
#include "tests/support/RunFieldbook.h"
#include "tests/support/TempDir.h"
#include "ui/script/ScriptStep.h"
#include "ui/tools/AccelerometerReplay.h"

#include <gtest/gtest.h>

#include <QRect>

#include <fstream>
#include <sstream>

namespace fb::test {
namespace {

TEST(AccelerationSamples, ReadStrictly)
{
    struct Case {
        const char* text;
        std::size_t count; // samples read
        const char* error;
    };
    // Blank lines, tabs, trailing "\r" and exponents are accepted, and empty input gives an empty
    // list, not an error. A short line, a long line, a decimal comma, nan or words reject the
    // whole file with the 1-based line number, so the count is 0 even when earlier lines were
    // good.
    for (const Case& c : {Case{"0 -1 0\n0.5 -0.5 -0.7\n", 2, ""}, Case{"\n  0\t-1 0  \r\n\n1e-2 -1 0", 2, ""},
                          Case{"", 0, ""}, Case{"0 -1 0\n0 -1\n", 0, "line 2 is not \"x y z\""},
                          Case{"0 -1 0 0\n", 0, "line 1 is not \"x y z\""},
                          Case{"0,5 -1 0\n", 0, "line 1 is not \"x y z\""},
                          Case{"nan -1 0\n", 0, "line 1 is not \"x y z\""},
                          Case{"0 -1 0\nx y z\n", 0, "line 2 is not \"x y z\""}}) {
        std::istringstream in(c.text);
        std::string error;
        const auto samples = readAccelerationSamples(in, error);
        EXPECT_EQ(error, c.error) << c.text;
        // When reading fails there is no list at all, so its size counts as 0.
        EXPECT_EQ(samples ? samples->size() : 0u, c.count) << c.text;
        // A list comes back exactly when the error is empty.
        EXPECT_EQ(bool(samples), !*c.error) << c.text;
    }
    // Values exact in binary, so the doubles can be compared with EXPECT_EQ.
    std::istringstream in("0.25 -0.75 -0.5\n");
    std::string error;
    const auto samples = readAccelerationSamples(in, error);
    ASSERT_TRUE(samples && samples->size() == 1);
    EXPECT_EQ((*samples)[0].x, 0.25);
    EXPECT_EQ((*samples)[0].y, -0.75);
    EXPECT_EQ((*samples)[0].z, -0.5);
}

TEST(SampleStep, TakesACount)
{
    QString error;
    const auto step = parseScriptStep("sample:12", error);
    ASSERT_TRUE(step) << error.toStdString();
    EXPECT_EQ(step->kind, ScriptStep::Sample);
    EXPECT_EQ(step->count, 12);
    // The count must be a positive integer after the colon; zero, negatives, nothing, words and a
    // bare "sample" are all refused.
    for (const char* text : {"sample:0", "sample:-3", "sample:", "sample:x", "sample"})
        EXPECT_FALSE(parseScriptStep(text, error)) << text;
}

class SampleRun : public testing::Test {
protected:
    // The directory given to the program as its documents.
    TempDir documents;
    // Holds the test's own inputs and outputs (sample files, dumps, shots) apart from the
    // program's documents.
    TempDir io;

    std::string samplesFile(const std::string& text) const
    {
        // The same path every call, so a second call replaces the first file.
        const std::string path = io.file("samples.txt");
        std::ofstream(path) << text;
        return path;
    }
    // Every call is a separate run with the documents directory, and each run reads the sample
    // file again from its start.
    CliResult run(const std::vector<std::string>& args) { return runFieldbook(documents.path(), args); }
};

TEST_F(SampleRun, HandsOutTheFilesSamplesUntilTheyRunOut)
{
    const std::string file = samplesFile("0 -1 0\n0 -1 0\n0 -1 0\n");
    // Three samples cover 2 + 1 exactly, so the run ends with status 0.
    EXPECT_EQ(run({"--accelerometer", file, "--step", "sample:2", "--step", "sample:1"}).status, 0);
    // Here step 2 wants two samples but finds one left, so the run stops with status 2 and says
    // how many it got.
    const CliResult out = run({"--accelerometer", file, "--step", "sample:2", "--step", "sample:2"});
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.err.find("fieldbook: step 2 (sample:2): the accelerometer file ran out after 1 of 2 samples"),
              std::string::npos)
        << out.err;
}

TEST_F(SampleRun, RefusesWhatItCannotReplay)
{
    // Without --accelerometer a sample step has nothing to hand out.
    const CliResult none = run({"--step", "sample:1"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("step 1 (sample:1): no samples"), std::string::npos) << none.err;

    const CliResult bad = run({"--accelerometer", samplesFile("0 -1 0\n0 -1\n"), "--step", "sample:1"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2 is not \"x y z\""), std::string::npos) << bad.err;

    // A path that was never written, for the "cannot read" error.
    const CliResult missing = run({"--accelerometer", io.file("none.txt"), "--step", "sample:1"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

// The sample's roof calculator has an angle the user measured: a tap opens
// the sensor on it, and the samples of the file tilt it.
TEST_F(SampleRun, TiltsTheSamplesAngleField)
{
    // Three upright samples for the reading, and a fourth leaning 45° fed only after the pause.
    const std::string file = samplesFile("0 -1 0\n0 -1 0\n0 -1 0\n0.5 -0.5 -0.7\n");
    const std::string dump = io.file("d.json");
    // The first tap opens the sensor and its instructions alert, which "=OK" dismisses. The three
    // samples follow, then "=Pause" stops the reading before the last sample.
    const CliResult result =
        run({"--size", "414x1400", "--open", "cc:22", "--accelerometer", file, "--step", "tap:@field:measuredAngle",
             "--step", "tap:=OK", "--step", "sample:3", "--step",
             "dump:" + dump, "--step", "tap:=Pause", "--step", "sample:1", "--step", "dump:" + io.file("paused.json")});
    ASSERT_EQ(result.status, 0) << result.err;

    const QJsonObject upright = readDump(dump);
    EXPECT_EQ(upright["screen"].toObject()["activeField"].toString(), "measuredAngle");
    EXPECT_EQ(elementNamed(upright, "angleText")["name"].toString(), "Pause");
    // From rest one sample already reads straight, so three identical upright samples show exactly
    // 90.00.
    EXPECT_EQ(elementNamed(upright, "angleDial")["value"].toString(), "90.00");
    EXPECT_TRUE(elementNamed(upright, "field:measuredAngle")["value"].toString().startsWith("90"));

    // Paused, the fourth sample (leaning 45 degrees) leaves the field alone.
    const QJsonObject paused = readDump(io.file("paused.json"));
    // While paused the button offers Start; while live it offers Pause.
    EXPECT_EQ(elementNamed(paused, "angleText")["name"].toString(), "Start");
    EXPECT_EQ(elementNamed(paused, "angleDial")["value"].toString(), "90.00");
    EXPECT_TRUE(elementNamed(paused, "field:measuredAngle")["value"].toString().startsWith("90"));
}

// Roof Pitch without a sensor: the number keys beside the instrument and
// the keyboard type the measured angle, and the pitch (12 · tan angle)
// follows every key, before Return.
TEST_F(SampleRun, WithoutASensorTheMeasuredAngleIsTypedAndThePitchFollows)
{
    // A phone width and a wider one. Each run gets a fresh documents directory, so nothing saved
    // by the first size reaches the second.
    for (const char* size : {"375x667", "1024x768"}) {
        SCOPED_TRACE(size);
        TempDir fresh;
        // These paths in io are shared by both sizes; each iteration reads its dumps before the
        // next run overwrites them.
        const std::string typed = io.file("typed.json"), keyed = io.file("keyed.json"), closed = io.file("closed.json");
        // Two ␡ taps clear "45"; the keys 2, 6 and "." with the typed digits then make
        // 26.56505118. The screenshot name carries the size so both are kept.
        const CliResult result = runFieldbook(
            fresh.path(),
            {"--size", size, "--open", "cc:22", "--step", "tap:@field:measuredAngle", "--step", "type:45", "--step",
             "dump:" + typed, "--step", "shot:" + io.file(std::string("typed-") + size + ".png"), "--step",
             "tap:@key:␡", "--step", "tap:@key:␡", "--step", "tap:@key:2", "--step", "tap:@key:6", "--step",
             "tap:@key:.", "--step", "type:56505118", "--step", "dump:" + keyed, "--step", "key:Return", "--step",
             "dump:" + closed});
        ASSERT_EQ(result.status, 0) << result.err;

        const QJsonObject first = readDump(typed);
        EXPECT_EQ(first["screen"].toObject()["activeField"].toString(), "measuredAngle");
        // No --accelerometer was given, so the instrument's text reports the missing sensor
        // instead of Pause or Start.
        EXPECT_EQ(elementNamed(first, "angleText")["name"].toString(), "No tilt sensor");
        EXPECT_TRUE(elementNamed(first, "field:measuredAngle")["value"].toString().startsWith("45"));
        // tan 45° = 1: a 12-inch rise.
        EXPECT_TRUE(elementNamed(first, "field:pitch")["value"].toString().startsWith("12”"))
            << elementNamed(first, "field:pitch")["value"].toString().toStdString();

        // atan(6/12) = 26.56505118°: a 6-inch rise.
        const QJsonObject second = readDump(keyed);
        EXPECT_TRUE(elementNamed(second, "field:measuredAngle")["value"].toString().startsWith("26.565"));
        EXPECT_TRUE(elementNamed(second, "field:pitch")["value"].toString().startsWith("6”"))
            << elementNamed(second, "field:pitch")["value"].toString().toStdString();

        const QJsonObject last = readDump(closed);
        // Return closes the row but keeps the typed angle, so the pitch stays 6".
        EXPECT_TRUE(last["screen"].toObject()["activeField"].isNull()) << "Return closes the field";
        EXPECT_TRUE(elementNamed(last, "field:pitch")["value"].toString().startsWith("6”"));
    }
}

// "33.5" backspaced to "33." and closed with Return shows as "33" typed
// would: no point is left dangling, and the pitch is that of 33°
// (12 · tan 33° = 7.79, 7 13/16 to the sixteenth).
TEST_F(SampleRun, AFinishedAngleLeavesNoDanglingPoint)
{
    TempDir fresh;
    const std::string editing = io.file("editing.json"), closed = io.file("closed.json");
    const CliResult result = runFieldbook(
        fresh.path(), {"--size", "375x667", "--open", "cc:22", "--step", "tap:@field:measuredAngle", "--step",
                       "type:33.5", "--step", "key:Backspace", "--step", "dump:" + editing, "--step", "key:Return",
                       "--step", "dump:" + closed});
    ASSERT_EQ(result.status, 0) << result.err;

    // While the row is open the point is still there to type after.
    EXPECT_EQ(elementNamed(readDump(editing), "field:measuredAngle")["value"].toString(), "33. °");
    const QJsonObject last = readDump(closed);
    EXPECT_TRUE(last["screen"].toObject()["activeField"].isNull());
    EXPECT_EQ(elementNamed(last, "field:measuredAngle")["value"].toString(), "33 °");
    // 0.79 of an inch is 12.7 sixteenths, which rounds to 13.
    EXPECT_EQ(elementNamed(last, "field:pitch")["value"].toString(), "7 ¹³/₁₆” in");
}

// With a sensor the pitch follows the live reading, and a typed angle
// pauses it and holds until a tap on the instrument resumes it.
TEST_F(SampleRun, ThePitchFollowsTheLiveReadingAndATypedAngleHolds)
{
    // Three samples leaning 45 degrees, then three upright.
    const std::string file = samplesFile("0.70710678 -0.70710678 0\n0.70710678 -0.70710678 0\n"
                                         "0.70710678 -0.70710678 0\n0 -1 0\n0 -1 0\n0 -1 0\n");
    const std::string live = io.file("live.json"), held = io.file("held.json");
    // Typing an angle while live pauses the reading. The two samples fed during the pause leave
    // the field alone, and tapping "=Start" resumes before the last sample.
    const CliResult result =
        run({"--size", "375x667", "--open", "cc:22", "--accelerometer", file, "--step", "tap:@field:measuredAngle",
             "--step", "tap:=OK", "--step", "sample:3", "--step", "dump:" + live, "--step", "type:26.56505118",
             "--step", "sample:2", "--step", "dump:" + held, "--step", "tap:=Start", "--step", "sample:1", "--step",
             "dump:" + io.file("resumed.json")});
    ASSERT_EQ(result.status, 0) << result.err;

    const QJsonObject reading = readDump(live);
    EXPECT_EQ(reading["screen"].toObject()["activeField"].toString(), "measuredAngle");
    EXPECT_TRUE(elementNamed(reading, "field:measuredAngle")["value"].toString().startsWith("45"));
    // tan 45° = 1, so the live reading gives a 12-inch rise.
    EXPECT_TRUE(elementNamed(reading, "field:pitch")["value"].toString().startsWith("12”"))
        << elementNamed(reading, "field:pitch")["value"].toString().toStdString();

    const QJsonObject typed = readDump(held);
    // The button offers Start: typing has paused the sensor.
    EXPECT_EQ(elementNamed(typed, "angleText")["name"].toString(), "Start");
    EXPECT_TRUE(elementNamed(typed, "field:measuredAngle")["value"].toString().startsWith("26.565"));
    EXPECT_TRUE(elementNamed(typed, "field:pitch")["value"].toString().startsWith("6”"))
        << elementNamed(typed, "field:pitch")["value"].toString().toStdString();

    // Resumed, the reading (between 45 and 90 degrees, the smoothing still
    // catching up with the upright samples) replaces the typed angle.
    const QJsonObject resumed = readDump(io.file("resumed.json"));
    EXPECT_EQ(elementNamed(resumed, "angleText")["name"].toString(), "Pause");
    const double angle = elementNamed(resumed, "angleDial")["value"].toString().toDouble();
    EXPECT_GT(angle, 45);
    EXPECT_LT(angle, 90);
    // The field's value begins with the dial's text, so the resumed reading, not the typed angle,
    // is in the field.
    EXPECT_TRUE(elementNamed(resumed, "field:measuredAngle")["value"].toString().startsWith(
        elementNamed(resumed, "angleDial")["value"].toString()));
}

// The instructions come as the window's alert: the dump reports it, its
// long second button is never cut, and Esc closes it without closing the
// field under it, which then reads the samples.
TEST_F(SampleRun, TheInstructionsAlertIsDumpedAndEscClosesOnlyIt)
{
    // Both sizes must keep the long button whole.
    for (const char* size : {"375x667", "1024x768"}) {
        SCOPED_TRACE(size);
        TempDir fresh;
        const std::string shown = io.file("shown.json");
        const std::string closed = io.file("closed.json");
        const CliResult result = runFieldbook(
            fresh.path(), {"--size", size, "--open", "cc:22", "--accelerometer", samplesFile("0 -1 0\n0 -1 0\n0 -1 0\n"),
                           "--step", "tap:@field:measuredAngle", "--step", "dump:" + shown, "--step", "key:Esc",
                           "--step", "sample:3", "--step", "dump:" + closed});
        ASSERT_EQ(result.status, 0) << result.err;

        const QJsonObject dump = readDump(shown);
        // The dump reports the window's alert under "screen", so no element lookup is needed for
        // its title and buttons.
        const QJsonObject alert = dump["screen"].toObject()["alert"].toObject();
        EXPECT_EQ(alert["title"].toString(), "Angle Sensor");
        EXPECT_EQ(alert["buttons"].toArray(), (QJsonArray{"OK", "Don't remind me again."}));
        const QJsonArray panel = elementNamed(dump, "alertPanel")["rect"].toArray();
        // Element rects are dumped as [x, y, width, height].
        const QRect panelRect(panel[0].toInt(), panel[1].toInt(), panel[2].toInt(), panel[3].toInt());
        for (const QJsonValue element : dump["elements"].toArray()) {
            if (element["object"].toString() != "alertButton")
                continue;
            const QJsonArray r = element["rect"].toArray();
            // Each button spans the panel's full width, so the buttons stack and the long label
            // gets a whole row.
            EXPECT_EQ(r[2].toInt(), panelRect.width()) << "a button the panel's width, one above the other";
            EXPECT_TRUE(panelRect.contains(QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt())));
        }

        const QJsonObject after = readDump(closed);
        // Esc removed the alert, but the field stays active and takes the three upright samples
        // that follow.
        EXPECT_TRUE(after["screen"].toObject()["alert"].isNull());
        EXPECT_EQ(after["screen"].toObject()["activeField"].toString(), "measuredAngle");
        EXPECT_EQ(elementNamed(after, "angleDial")["value"].toString(), "90.00");
    }
}

} // namespace
} // namespace fb::test
