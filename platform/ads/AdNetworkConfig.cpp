/*
 * Builds an AdNetworkConfig from JSON and refuses what it does not recognise. load checks that the
 * file opens, then passes its document to parse, which starts from the struct's defaults and
 * overwrites just the settings present. Reader does the type and range checks; its checks take the
 * JSON pointer of the value, so a failure can name both the file and the place. The first problem
 * throws, so a half-filled config is never returned.
 */
#include "platform/ads/AdNetworkConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/Color.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/JsonReader.h"

namespace tw {

namespace {

using nlohmann::json;

// Holds a reference to the file name, so a Reader must not outlive that string; parse keeps it as
// a local.
struct Reader {
    const std::string& file;
    [[noreturn]] void fail(const std::string& ptr, const std::string& problem) const {
        throw DataError(file + ":" + ptr, problem);
    }
    // Walks the keys that are present, so it rejects extras but does not demand any; callers test
    // for required ones themselves. An empty pointer means the document root and is reported as
    // "/" when the value is not an object.
    void keys(const json& j, const std::string& ptr, std::initializer_list<const char*> allowed) const {
        if (!j.is_object())
            fail(ptr.empty() ? "/" : ptr, "expected an object, got " + j.dump());
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : allowed)
                ok = ok || it.key() == k;
            if (!ok)
                fail(childPointer(ptr, shownKey(it.key())), "unknown field \"" + shownKey(it.key()) + "\"");
        }
    }
    // Both bounds are inclusive: with a range of 0 to 1, exactly 0 and exactly 1 pass.
    double number(const json& j, const std::string& ptr, double min, double max) const {
        if (!j.is_number())
            fail(ptr, "expected a number, got " + j.dump());
        double v = j.get<double>();
        if (v < min || v > max)
            fail(ptr,
                 "expected a number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + j.dump());
        return v;
    }
    std::string text(const json& j, const std::string& ptr) const {
        if (!j.is_string())
            fail(ptr, "expected a string, got " + j.dump());
        return j.get<std::string>();
    }
    bool flag(const json& j, const std::string& ptr) const {
        if (!j.is_boolean())
            fail(ptr, "expected true or false, got " + j.dump());
        return j.get<bool>();
    }
    // Hands back the same reference it was given, so callers iterate without copying, but the
    // document must stay alive meanwhile.
    const json& array(const json& j, const std::string& ptr) const {
        if (!j.is_array())
            fail(ptr, "expected an array, got " + j.dump());
        return j;
    }
};

// Compares with adFormatName, so the spellings are not repeated here. A new format must be added
// to this list before a file can use it. On false, out is left untouched.
bool parseFormat(const std::string& s, AdFormat& out) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                       AdFormat::AppOpen})
        if (s == adFormatName(f)) {
            out = f;
            return true;
        }
    return false;
}

} // namespace

AdNetworkConfig AdNetworkConfig::parse(const json& doc, const std::string& file) {
    Reader r{file};
    AdNetworkConfig c;
    r.keys(doc, "",
           {"initLatencySeconds", "loadLatencySeconds", "fill", "failingUnits", "adapters", "rewardedSeconds", "seed",
            "creatives"});
    // doc is const, and operator[] on a const json object has undefined behaviour for an absent
    // key, so contains has to come first here and in the lookups below.
    if (doc.contains("initLatencySeconds"))
        c.initLatencySeconds = r.number(doc["initLatencySeconds"], "/initLatencySeconds", 0, 60);
    if (doc.contains("loadLatencySeconds"))
        c.loadLatencySeconds = r.number(doc["loadLatencySeconds"], "/loadLatencySeconds", 0, 60);
    if (doc.contains("fill"))
        c.fill = float(r.number(doc["fill"], "/fill", 0, 1));
    if (doc.contains("rewardedSeconds"))
        c.rewardedSeconds = float(r.number(doc["rewardedSeconds"], "/rewardedSeconds", 0.1, 600));
    // The number passes through a double. The limit of 9.0e15 lies below 2^53, so whole seeds up
    // to it stay exact; a fraction is cut off, 2.7 becoming 2.
    if (doc.contains("seed"))
        c.seed = std::uint64_t(r.number(doc["seed"], "/seed", 0, 9.0e15));
    if (doc.contains("failingUnits")) {
        const json& a = r.array(doc["failingUnits"], "/failingUnits");
        for (size_t i = 0; i < a.size(); ++i)
            c.failingUnits.push_back(r.text(a[i], "/failingUnits/" + std::to_string(i)));
    }
    if (doc.contains("adapters")) {
        // The default entry is dropped first, so the file's list replaces it instead of adding to
        // it; an empty array leaves no adapters.
        c.adapters.clear();
        const json& a = r.array(doc["adapters"], "/adapters");
        for (size_t i = 0; i < a.size(); ++i) {
            // Builds the pointer for error texts: the second entry is "/adapters/1", and its name
            // "/adapters/1/name".
            std::string p = "/adapters/" + std::to_string(i);
            r.keys(a[i], p, {"name", "ready"});
            if (!a[i].contains("name"))
                r.fail(p + "/name", "missing required field \"name\"");
            Adapter ad;
            ad.name = r.text(a[i]["name"], p + "/name");
            if (a[i].contains("ready"))
                ad.ready = r.flag(a[i]["ready"], p + "/ready");
            c.adapters.push_back(ad);
        }
    }
    if (doc.contains("creatives")) {
        const json& a = r.array(doc["creatives"], "/creatives");
        for (size_t i = 0; i < a.size(); ++i) {
            std::string p = "/creatives/" + std::to_string(i);
            const json& e = a[i];
            r.keys(e, p, {"title", "text", "action", "color", "picture", "personalised", "formats"});
            HouseAdCreative h;
            if (!e.contains("title"))
                r.fail(p + "/title", "missing required field \"title\"");
            h.title = r.text(e["title"], p + "/title");
            if (e.contains("text"))
                h.text = r.text(e["text"], p + "/text");
            if (e.contains("action"))
                h.action = r.text(e["action"], p + "/action");
            if (e.contains("picture"))
                h.picture = r.text(e["picture"], p + "/picture");
            // The text is checked twice: it must be a string, and fromHex must be able to read it.
            // Without the key, the default colour stays.
            if (e.contains("color")) {
                std::optional<Color> color = Color::fromHex(r.text(e["color"], p + "/color"));
                if (!color)
                    r.fail(p + "/color", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + e["color"].dump());
                h.color = *color;
            }
            if (e.contains("personalised"))
                h.personalised = r.flag(e["personalised"], p + "/personalised");
            // A missing key and an empty array both leave the list empty, which stands for all
            // formats.
            if (e.contains("formats")) {
                const json& f = r.array(e["formats"], p + "/formats");
                for (size_t k = 0; k < f.size(); ++k) {
                    std::string fp = p + "/formats/" + std::to_string(k);
                    // Has no value until parseFormat succeeds; since fail never returns, push_back
                    // cannot see it unset.
                    AdFormat fmt;
                    if (!parseFormat(r.text(f[k], fp), fmt))
                        r.fail(fp, "expected one of \"banner\" \"interstitial\" \"rewarded\" \"rewardedInterstitial\" "
                                   "\"appOpen\", got " +
                                       f[k].dump());
                    h.formats.push_back(fmt);
                }
            }
            c.creatives.push_back(std::move(h));
        }
    }
    return c;
}

AdNetworkConfig AdNetworkConfig::load(const std::string& path) {
    // This stream is just a probe that gives an unopenable file its own message; readJsonFile is
    // handed the path, not the stream.
    std::ifstream in(path);
    if (!in)
        throw DataError(path, "cannot open the ad network settings");
    return parse(readJsonFile(path), path);
}

} // namespace tw
