/*
 * Checks the path from a JSON sound recipe to 16-bit samples, and from a folder of recipes to a
 * library of named sounds. Output is judged by measurement rather than against stored waveforms:
 * the helpers reduce a sample range to its level, its roughness or its count of sign changes, and
 * the tests compare these with values worked out from the recipe. Rejected recipes are checked by
 * the place and the wording their errors carry. The last two tests go through the file system and
 * also count log lines, so their log capture has to exist before the library loads.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/SoundLibrary.h"
#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

namespace tw {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Parses the text, validates it as a recipe, then renders it. A mistake in a test's own recipe
// throws out of here and fails that test; "test.json" is just the name such an error would carry.
std::vector<int16_t> synth(const char* recipe) {
    return synthesize(parseSoundRecipe(json::parse(recipe), "test.json"));
}

// Root mean square over the half-open range [from, to), in sample units. An empty range gives 0
// instead of dividing by zero; `to` must not pass the end of the vector.
double rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    // Summed in double because a full-scale sample squares to about 1.07e9, so an int total would
    // overflow after two of them.
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

/// Share of the signal's energy in its sample-to-sample changes: near 0 for a deep rumble, about 2 for
/// white noise.
double roughness(const std::vector<int16_t>& s) {
    // For independent samples the mean of (a - b)^2 is twice the mean of a^2, hence 2 for white
    // noise. A signal that flips sign at each sample reaches about 4, and a steady one gives 0.
    double diff = 0.0, level = 0.0;
    // Both sums start at sample 1 so that they have the same number of terms.
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double d = double(s[i]) - s[i - 1];
        diff += d * d;
        level += double(s[i]) * s[i];
    }
    // Silence has no energy to divide by and counts as perfectly smooth.
    return level > 0.0 ? diff / level : 0.0;
}

// Counts sign changes between neighbours inside [from, to). Zero counts as positive, so a wave
// that touches 0 on its way down is counted once. A sine crosses twice a cycle, which is why
// callers halve the result.
int zeroCrossings(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// `item` `n` times, comma-separated: the inside of a JSON array.
std::string times(int n, const std::string& item) {
    // The separator goes in front of all items but the first, so the result has no trailing comma,
    // which JSON would refuse. A count of 0 gives an empty string.
    std::string s;
    for (int i = 0; i < n; ++i)
        s += (i ? ", " : "") + item;
    return s;
}

// `where` must match the error's place exactly, while `problem` need only occur somewhere in its
// message. The recipe is a std::string because the oversized ones are assembled at run time.
struct BadRecipe {
    std::string recipe;
    const char* where;
    const char* problem;
};

// The rows also fix which error wins when a recipe has several: an unknown or mistyped top-level
// field is reported ahead of the empty layer list beside it.
TEST(SoundSynthTest, BadRecipesNameFileAndPointer) {
    // A missing field is reported at the pointer it would have had. The limit rows go just past
    // their bound: [0, 0] plus 256 points makes 257, and since those points repeat the time 1, the
    // count has to be checked before the order. 1000 repeats 60 s apart end at 999 * 60 + 1 =
    // 59941 s. Ten layers of 60 s use up the 600 s exactly, so the eleventh, index 10, gets the
    // blame.
    const BadRecipe cases[] = {
        {R"("loud")", "bad.json", "expected an object"},
        {R"({})", "bad.json:/layers", "missing required field"},
        {R"({"layers": []})", "bad.json:/layers", "at least one layer"},
        {R"({"layers": [], "reverb": 1})", "bad.json:/reverb", "unknown field"},
        {R"({"gain": "loud", "layers": []})", "bad.json:/gain", "expected a number"},
        {R"({"loop": 1, "layers": []})", "bad.json:/loop", "true or false"},
        {R"({"crossfade": 0.1, "layers": []})", "bad.json:/crossfade", "for loops"},
        {R"({"loop": true, "crossfade": 0.1, "layers": []})", "bad.json:/crossfade", "needs the recipe's"},
        {R"({"layers": [{"duration": 1}]})", "bad.json:/layers/0/source", "missing"},
        {R"({"layers": [{"source": {"type": "chord"}, "duration": 1}]})", "bad.json:/layers/0/source/type",
         "\"sweep\""},
        {R"({"layers": [{"source": {"type": "noise", "color": "blue"}, "duration": 1}]})",
         "bad.json:/layers/0/source/color", "\"pink\""},
        {R"({"layers": [{"source": {"type": "tone", "wave": "sine"}, "duration": 1}]})",
         "bad.json:/layers/0/source/frequency", "missing"},
        {R"({"layers": [{"source": {"type": "tone", "wave": "sine", "frequency": 30000}, "duration": 1}]})",
         "bad.json:/layers/0/source/frequency", "1..20000"},
        {R"({"layers": [{"source": {"type": "sweep", "wave": "saw", "from": 100, "to": 50, "curve": "log"},
             "duration": 1}]})",
         "bad.json:/layers/0/source/curve", "\"exponential\""},
        {R"({"layers": [{"source": {"type": "noise"}}]})", "bad.json:/layers/0/duration", "no length"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1}, {"source": {"type": "noise"}, "duration": 0}]})",
         "bad.json:/layers/1/duration", "above 0"},
        {R"({"layers": [{"source": {"type": "noise"}, "envelope": {"points": [[0, 0], [0.1, 2]]}}]})",
         "bad.json:/layers/0/envelope/points/1/1", "0..1"},
        {R"({"layers": [{"source": {"type": "noise"}, "envelope": {"points": [[0, 0], [0.2, 1], [0.1, 0]]}}]})",
         "bad.json:/layers/0/envelope/points/2/0", "must increase"},
        {R"({"layers": [{"source": {"type": "noise"}, "envelope": {"attack": 0.1, "hold": 1}, "duration": 1}]})",
         "bad.json:/layers/0/envelope/hold", "unknown field"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1, "filters": [{"type": "lowpass"}]}]})",
         "bad.json:/layers/0/filters/0/cutoff", "missing"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1,
             "filters": [{"type": "highpass", "cutoff": 100}, {"type": "bandpass", "low": 900, "high": 300}]}]})",
         "bad.json:/layers/0/filters/1/high", "above \"low\""},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1, "filters": [{"type": "lowpass",
             "cutoff": 100, "poles": 9}]}]})",
         "bad.json:/layers/0/filters/0/poles", "1..4"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1, "repeat": 3}]})", "bad.json:/layers/0/every",
         "missing"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1, "tremolo": {"rate": 5, "depth": 1.5}}]})",
         "bad.json:/layers/0/tremolo/depth", "0..1"},
        // What synthesis would cost at start-up is bounded, so one recipe cannot stall it.
        {R"({"layers": [)" + times(65, R"({"source": {"type": "noise"}, "duration": 0.1})") + "]}", "bad.json:/layers",
         "at most 64 layers, got 65"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1, "filters": [)" +
             times(9, R"({"type": "lowpass", "cutoff": 100})") + "]}]}",
         "bad.json:/layers/0/filters", "at most 8 filters"},
        {R"({"layers": [{"source": {"type": "noise"}, "envelope": {"points": [[0, 0], )" +
             times(256, "[1, 1]") + "]}}]}",
         "bad.json:/layers/0/envelope/points", "at most 256 points"},
        {R"({"layers": [{"source": {"type": "noise"}, "duration": 1, "repeat": 1000, "every": 60}]})",
         "bad.json:/layers/0", "a sound lasts at most 60 s"},
        {R"({"duration": 60, "layers": [)" + times(11, R"({"source": {"type": "noise"}, "duration": 60})") + "]}",
         "bad.json:/layers/10", "more than 600 s of sound to render"},
    };
    // All rows are well-formed JSON, so the error has to come from the recipe parser and not from
    // json::parse.
    for (const BadRecipe& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            parseSoundRecipe(json::parse(c.recipe), "bad.json");
            // Reached when nothing was thrown. An exception of another type is not caught below
            // and fails the whole test.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.where(), c.where);
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
        }
    }
}

TEST(SoundSynthTest, DeterministicWithTheAskedLength) {
    const char* recipe = R"({"layers": [
        {"source": {"type": "noise", "color": "pink", "seed": 5}, "duration": 0.3},
        {"source": {"type": "sweep", "wave": "square", "from": 200, "to": 900}, "start": 0.2, "duration": 0.25,
         "repeat": 2, "every": 0.1}]})";
    // The recipe is parsed and rendered twice from scratch, so state carried over from one
    // rendering to the next would show as a difference.
    const std::vector<int16_t> a = synth(recipe), b = synth(recipe);
    EXPECT_EQ(a.size(), std::size_t(std::lround(0.55 * kSampleRate))); // last repeat ends at 0.2 + 0.1 + 0.25
    EXPECT_EQ(a, b);
    // The recipe's own duration outlasts its 0.1 s layer, and it is the recipe's that sets the
    // length.
    EXPECT_EQ(synth(R"({"duration": 0.5, "layers": [{"source": {"type": "noise"}, "duration": 0.1}]})").size(),
              std::size_t(kSampleRate / 2));

    const auto seed1 = synth(R"({"layers": [{"source": {"type": "noise", "seed": 1}, "duration": 0.1}]})");
    const auto seed2 = synth(R"({"layers": [{"source": {"type": "noise", "seed": 2}, "duration": 0.1}]})");
    EXPECT_NE(seed1, seed2);
}

TEST(SoundSynthTest, EnvelopeShapesTheLevel) {
    // Silent for 0.1 s, 50 ms attack to full, decay to half by 0.25 s, release over the last 0.1 s.
    const auto s = synth(R"({"layers": [{"source": {"type": "tone", "wave": "sine", "frequency": 1000},
        "start": 0.1, "duration": 0.5,
        "envelope": {"attack": 0.05, "decay": 0.1, "sustain": 0.5, "release": 0.1}}]})");
    // Start 0.1 s plus duration 0.5 s. This is an ASSERT because the code below indexes into the
    // samples on the strength of it.
    ASSERT_EQ(s.size(), std::size_t(0.6 * kSampleRate));
    const std::size_t start = std::size_t(0.1 * kSampleRate);
    // ASSERT stops at the first sample that is not silent, where EXPECT could print thousands of
    // failures.
    for (std::size_t i = 0; i < start; ++i)
        ASSERT_EQ(s[i], 0) << "sample " << i;

    // The loudest 5 ms window sits at the end of the attack.
    const std::size_t window = kSampleRate / 200;
    std::size_t loudest = 0;
    double best = 0.0;
    // Windows overlap by half, which places the peak to within about 2.5 ms, well inside the 10 ms
    // tolerance below.
    for (std::size_t w = 0; w + window <= s.size(); w += window / 2) {
        const double level = rms(s, w, w + window);
        if (level > best) {
            best = level;
            // The window's centre, not its start, stands for its time.
            loudest = w + window / 2;
        }
    }
    // 0.1 s of silence plus the 0.05 s attack puts the peak at 0.15 s.
    EXPECT_NEAR(double(loudest) / kSampleRate, 0.15, 0.01);
    // A sine's RMS is its peak over the square root of 2, here about 23170. The tolerance leaves
    // room for the window also covering some attack or decay.
    EXPECT_NEAR(best, 32767.0 / std::sqrt(2.0), 800.0); // full scale sine
    // Decay ends at 0.25 s and release starts at 0.5 s, so this stretch holds the bare sustain
    // level.
    EXPECT_NEAR(rms(s, std::size_t(0.3 * kSampleRate), std::size_t(0.4 * kSampleRate)), best * 0.5, 600.0);
    // On a straight-line release the last 5 ms of 100 would be at most 0.5 * 5 / 100 = 0.025 of
    // full level, well below the tenth allowed.
    EXPECT_LT(rms(s, s.size() - window, s.size()), best * 0.1); // released by the end

    // A points envelope: straight lines between its points, the last level held.
    const auto p = synth(R"({"duration": 0.4, "layers": [{"source": {"type": "tone", "wave": "square",
        "frequency": 500}, "envelope": {"points": [[0, 0], [0.2, 1], [0.3, 0.25]]}, "duration": 0.4}]})");
    // A square wave's RMS equals its level, with no square root of 2. Around 0.1 s the line from 0
    // to 1 over 0.2 s is at half, so 32768 / 2 = 16384.
    EXPECT_NEAR(rms(p, std::size_t(0.095 * kSampleRate), std::size_t(0.105 * kSampleRate)), 16384.0, 1200.0);
    // Past the last point at 0.3 s the level stays at 0.25, so 32768 / 4 = 8192.
    EXPECT_NEAR(rms(p, std::size_t(0.33 * kSampleRate), std::size_t(0.39 * kSampleRate)), 8192.0, 600.0);
}

TEST(SoundSynthTest, FiltersShapeTheSpectrum) {
    // The cases below use the same seed and length, so their roughness differs from this baseline
    // through the filters alone.
    const auto plain = synth(R"({"layers": [{"source": {"type": "noise", "seed": 3}, "duration": 0.5}]})");
    const double white = roughness(plain);
    EXPECT_NEAR(white, 2.0, 0.2);
    struct Case {
        const char* filters;
        double low, high; // expected roughness range
    };
    // At the same cutoff, more poles must leave less roughness, so those rows have much tighter
    // upper limits. The highpass must push the value above white noise's 2, and 4 is about the
    // most the measure can give. The gliding lowpass starts bright and ends dark, so its
    // whole-sound value has a lower limit as well.
    const Case cases[] = {
        {R"([{"type": "lowpass", "cutoff": 500}])", 0.0, 0.3},
        {R"([{"type": "lowpass", "cutoff": 500, "poles": 3}])", 0.0, 0.02},
        {R"([{"type": "highpass", "cutoff": 8000}])", 2.5, 4.0},
        {R"([{"type": "bandpass", "low": 400, "high": 800}])", 0.0, 0.5},
        {R"([{"type": "bandpass", "low": 400, "high": 800, "poles": 2}])", 0.0, 0.05},
        {R"([{"type": "lowpass", "cutoff": 12000, "cutoffEnd": 200}])", 0.1, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filters);
        json recipe = json::parse(R"({"layers": [{"source": {"type": "noise", "seed": 3}, "duration": 0.5}]})");
        // The filters are set in the parsed document, which leaves the source identical in all
        // rows.
        recipe["layers"][0]["filters"] = json::parse(c.filters);
        const double r = roughness(synthesize(parseSoundRecipe(recipe, "filter.json")));
        EXPECT_GE(r, c.low) << r;
        EXPECT_LE(r, c.high) << r;
    }
    // A gliding cutoff darkens the sound as it goes.
    const auto glide = synth(R"({"normalize": true, "layers": [{"source": {"type": "noise", "seed": 3},
        "duration": 1, "filters": [{"type": "lowpass", "cutoff": 12000, "cutoffEnd": 200}]}]})");
    // The first and last 200 ms of the one-second sound, where the cutoff is near its two ends.
    const std::vector<int16_t> head(glide.begin(), glide.begin() + kSampleRate / 5);
    const std::vector<int16_t> tail(glide.end() - kSampleRate / 5, glide.end());
    // Roughness is a ratio, so normalising the sound scales both of its sums alike and does not
    // affect the comparison.
    EXPECT_GT(roughness(head), 10.0 * roughness(tail));
}

TEST(SoundSynthTest, SweepsAndNormalisation) {
    // 200 -> 2000 Hz: the pitch at the end is ten times the start's (crossings per window).
    const auto s = synth(R"({"normalize": 0.5, "layers": [{"source": {"type": "sweep", "wave": "sine", "from": 200,
        "to": 2000, "curve": "linear"}, "duration": 1}]})");
    // A 50 ms window. One crossing more or less moves the estimate by 1 / 2 / 0.05 = 10 Hz, so the
    // tolerances below amount to three and four crossings.
    const std::size_t w = kSampleRate / 20;
    const double startHz = zeroCrossings(s, 0, w) / 2.0 / 0.05;
    const double endHz = zeroCrossings(s, s.size() - w, s.size()) / 2.0 / 0.05;
    EXPECT_NEAR(startHz, 222.0, 30.0); // mean over the first 50 ms
    EXPECT_NEAR(endHz, 1978.0, 40.0);
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    // A normalize value of 0.5 asks for a peak at half of full scale; the 2 allows for rounding.
    EXPECT_NEAR(peak, 16384, 2);
}

// The two sounds need opposite things from the crossfade. The tone overlaps itself in phase, so
// the parts add by amplitude; noise overlaps unrelated noise, so they add by power. Both have to
// keep their level.
TEST(SoundSynthTest, LoopsRunSeamlesslyIntoTheirStart) {
    // A whole number of cycles over the loop: the crossfade must not swell the tone.
    const auto tone = synth(R"({"duration": 1, "loop": true, "crossfade": 0.2, "layers": [
        {"source": {"type": "tone", "wave": "sine", "frequency": 441}}]})");
    ASSERT_EQ(tone.size(), std::size_t(kSampleRate));
    // Measured well clear of the 0.2 s fade at the start, as the level to compare it with.
    const double body = rms(tone, kSampleRate / 2, kSampleRate * 3 / 4);
    EXPECT_NEAR(rms(tone, 0, kSampleRate / 5), body, body * 0.03);
    EXPECT_LT(std::abs(int(tone.front()) - int(tone.back())), 2500); // a normal step of a 441 Hz sine

    // Noise keeps its level through the fade, and the end flows into the start.
    const auto noise = synth(R"({"duration": 2, "loop": true, "crossfade": 0.5, "layers": [
        {"source": {"type": "noise", "color": "brown", "seed": 9}, "filters": [{"type": "lowpass", "cutoff": 300}]}]})");
    const double level = rms(noise, kSampleRate, 2 * kSampleRate);
    // The tolerance is far wider than the tone's because the level of such low noise wanders by
    // itself over half a second.
    EXPECT_NEAR(rms(noise, 0, kSampleRate / 2), level, level * 0.35);
    // The largest jump between neighbours inside the loop is the limit for the jump from its end
    // back to its start, so the seam cannot stand out from the rest.
    double step = 0.0;
    for (std::size_t i = 1; i < noise.size(); ++i)
        step = std::max(step, std::abs(double(noise[i]) - noise[i - 1]));
    EXPECT_LE(std::abs(double(noise.front()) - noise.back()), step);
}

TEST(SoundSynthTest, EveryCommittedRecipeSynthesises) {
    const std::string folder = std::string(TIDEWATCH_SOURCE_DIR) + "/content/sounds";
    int files = 0;
    // The comparison adds 1 for a .json file and 0 for anything else. The total is what loadFolder
    // must report below.
    for (const auto& entry : fs::directory_iterator(folder))
        files += entry.path().extension() == ".json";
    // An empty folder would otherwise let the checks below pass without testing anything.
    ASSERT_GT(files, 0);

    LogCapture log;
    SoundLibrary library;
    EXPECT_EQ(library.loadFolder(folder), files);
    // The message after << is evaluated on failure, when there is at least one line, so front() is
    // valid there.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const std::string& name : library.names()) {
        SCOPED_TRACE(name);
        const Sound& sound = library.get(name);
        EXPECT_FALSE(sound.placeholder);
        // Longer than 20 ms.
        EXPECT_GT(sound.samples.size(), std::size_t(kSampleRate / 50));
        EXPECT_GT(rms(sound.samples, 0, sound.samples.size()), 300.0); // audible
    }
    for (const char* name : {"engine_loop", "waves_ambient", "heli_rotor"}) {
        // Checked before get(), which answers an unknown name with a placeholder and would hide
        // that the recipe is gone.
        ASSERT_TRUE(library.contains(name)) << name;
        EXPECT_TRUE(library.get(name).loop) << name;
    }
    for (const char* name : {"sniper_shot", "machine_gun_shot", "missile_launch", "blast"}) {
        ASSERT_TRUE(library.contains(name)) << name;
        EXPECT_FALSE(library.get(name).loop) << name;
    }
}

TEST(SoundSynthTest, BadFilesGetSilenceAndOneLogLine) {
    // The random suffix keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-sounds-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // These streams are temporaries that close at the end of their statement, so the files are
    // complete before the library reads them. One is good, one is not JSON, and one is valid JSON
    // but lacks the tone's frequency.
    std::ofstream(dir / "good.json") << R"({"layers": [{"source": {"type": "noise"}, "duration": 0.1}]})";
    std::ofstream(dir / "broken.json") << R"({"layers": [)";
    std::ofstream(dir / "wrong.json") << R"({"layers": [{"source": {"type": "tone", "wave": "sine"}, "duration": 1}]})";

    LogCapture log;
    SoundLibrary library;
    // The return value counts the good recipe alone, while size() includes the two bad ones, whose
    // names stay usable.
    EXPECT_EQ(library.loadFolder(dir.string()), 1);
    EXPECT_EQ(library.size(), 3u);
    for (const char* name : {"broken", "wrong"}) {
        const Sound& sound = library.get(name);
        EXPECT_TRUE(sound.placeholder) << name;
        // A placeholder still has samples, all of them zero.
        EXPECT_FALSE(sound.samples.empty());
        EXPECT_EQ(rms(sound.samples, 0, sound.samples.size()), 0.0);
    }
    EXPECT_EQ(log.count("broken.json:1: not valid JSON"), 1);
    EXPECT_EQ(log.count("wrong.json:/layers/0/source/frequency: missing required field"), 1);
    // Two bad files give two lines in all. This has to come before the lookups below, which add a
    // line of their own.
    EXPECT_EQ(log.lines().size(), 2u);

    // Asked for twice to show that the unknown name is logged once.
    EXPECT_TRUE(library.get("nothing").placeholder);
    EXPECT_TRUE(library.get("nothing").placeholder);
    EXPECT_EQ(log.count("No sound named \"nothing\""), 1);
    // The checks here are all EXPECTs, so a failed one does not skip this cleanup.
    fs::remove_all(dir);
}

} // namespace
} // namespace tw
