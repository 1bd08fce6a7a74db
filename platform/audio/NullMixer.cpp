/*
 * Simulates playback by arithmetic on clock times instead of producing sound. play() appends a
 * record, and whether that voice still sounds is worked out from the clock each time someone asks,
 * so no update step is needed. Ended voices stay in the record until clear().
 */
#include "platform/audio/NullMixer.h"

#include <algorithm>

namespace tw {

NullMixer::NullMixer(Clock clock) : clock_(std::move(clock)) {}

VoiceId NullMixer::play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip)
        return 0;
    VoiceRecord r;
    // Ids go on rising after clear(), so an old id cannot match a newer record, and the record
    // stays sorted for findMutable().
    r.voice = nextVoice_++;
    r.clip = clip->name;
    r.startTime = now();
    // A pitch of 0 or less falls back to 1, which keeps the division below defined. A 2 s clip at
    // pitch 2 gets a duration of 1 s.
    r.pitch = pitch > 0 ? pitch : 1.0f;
    r.duration = double(clip->length()) / double(r.pitch);
    r.volume = volume;
    r.loop = loop;
    r.runningSince = r.startTime;
    record_.push_back(std::move(r));
    return record_.back().voice;
}

NullMixer::VoiceRecord* NullMixer::findMutable(VoiceId voice) {
    // Ids grow with the record, so a binary search finds them.
    auto it = std::lower_bound(record_.begin(), record_.end(), voice,
                               [](const VoiceRecord& r, VoiceId v) { return r.voice < v; });
    return it != record_.end() && it->voice == voice ? &*it : nullptr;
}

const NullMixer::VoiceRecord* NullMixer::find(VoiceId voice) const {
    return const_cast<NullMixer*>(this)->findMutable(voice);
}

double NullMixer::heard(const VoiceRecord& r) const {
    double end = r.stopped ? r.stopTime : now();
    // Started at 10, paused at 12 and resumed at 15, a voice asked about at 16 has heardBefore 2
    // plus 16 - 15, so 3 seconds. While paused only heardBefore counts.
    double h = r.heardBefore + (r.paused ? 0.0 : std::max(0.0, end - r.runningSince));
    return r.loop ? h : std::min(h, r.duration);
}

bool NullMixer::sounding(const VoiceRecord& r) const {
    if (r.stopped)
        return false;
    // A loop ends only by being stopped, but one of zero length never counts as sounding.
    return r.loop ? r.duration > 0 : heard(r) < r.duration;
}

void NullMixer::stop(VoiceId voice) {
    VoiceRecord* r = findMutable(voice);
    // A voice that already ran out is not marked stopped, so its record still shows a natural end.
    if (!r || !sounding(*r))
        return;
    r->stopTime = now();
    r->stopped = true;
}

void NullMixer::stopAll() {
    for (VoiceRecord& r : record_)
        if (sounding(r)) {
            r.stopTime = now();
            r.stopped = true;
        }
}

void NullMixer::setPaused(VoiceId voice, bool paused) {
    VoiceRecord* r = findMutable(voice);
    // Repeating the current state must change nothing: a second pause would add the same stretch
    // to heardBefore again, and a second resume would lose the time since the first.
    if (!r || !sounding(*r) || r->paused == paused)
        return;
    double t = now();
    if (paused)
        r->heardBefore += t - r->runningSince;
    else
        r->runningSince = t;
    r->paused = paused;
}

void NullMixer::setVolume(VoiceId voice, float volume) {
    if (VoiceRecord* r = findMutable(voice))
        r->volume = volume;
}

bool NullMixer::isPlaying(VoiceId voice) const {
    const VoiceRecord* r = find(voice);
    return r && sounding(*r);
}

bool NullMixer::isPaused(VoiceId voice) const {
    const VoiceRecord* r = find(voice);
    return r && sounding(*r) && r->paused;
}

// The pointers lead into record_, so a later play() or clear() can leave them dangling.
std::vector<const NullMixer::VoiceRecord*> NullMixer::playing() const {
    std::vector<const VoiceRecord*> out;
    for (const VoiceRecord& r : record_)
        if (sounding(r))
            out.push_back(&r);
    return out;
}

int NullMixer::startedCount(const std::string& clip) const {
    return int(std::count_if(record_.begin(), record_.end(), [&](const VoiceRecord& r) { return r.clip == clip; }));
}

int NullMixer::playingCount(const std::string& clip) const {
    return int(std::count_if(record_.begin(), record_.end(),
                             [&](const VoiceRecord& r) { return r.clip == clip && sounding(r); }));
}

float NullMixer::effectiveVolume(VoiceId voice) const {
    const VoiceRecord* r = find(voice);
    if (!r || !sounding(*r) || r->paused)
        return 0.0f;
    return r->volume * master_;
}

double NullMixer::heardSeconds(VoiceId voice) const {
    const VoiceRecord* r = find(voice);
    return r ? heard(*r) : 0.0;
}

} // namespace tw
