/*
 * Plays back stored responses in place of a recording, so callers can run the usual start and poll
 * cycle without a device. The constructor files lists of curves under each speaker, in separate
 * dictionaries for main speakers and subwoofers. A poll waits out the delay, reports the recording
 * as done, takes the speaker's running count and uses it to pick a curve from the list. The
 * dictionaries belong to the instance, while the counts are shared by the whole process and
 * guarded by a mutex.
 */
#include "measurement/fake_audio_recorder.h"

#include "measurement/fake_data_curves.h"

namespace qor {

std::unordered_map<speaker const*, int> fake_audio_recorder::poll_counts;
std::mutex fake_audio_recorder::poll_counts_mutex;

namespace {

using spk = basic_speaker;

// Builds five curves from consecutive tables, beginning at index first, so the list must hold at
// least first + 5 tables. The tables supply dB magnitudes over the common frequency grid, and no
// phase data is passed.
std::vector<CCurve> curves_of(const std::vector<fake_data_curves::table>& tables, std::size_t first,
                              speaker const* owner) {
    const auto& f = fake_data_curves::frequencies();
    std::vector<CCurve> out;
    for (std::size_t t = first; t < first + 5; ++t) {
        CCurve c(fake_data_curves::points, CINDX_FREQUENCY, CVECT_DB_POLAR, tables[t].data(), nullptr, f.data());
        c.SetText(std::string(owner->name()));
        out.push_back(std::move(c));
    }
    return out;
}

// Takes the list by value, so the names are changed on a copy and the caller's curves keep theirs.
std::vector<CCurve> renamed(std::vector<CCurve> list, speaker const* owner) {
    for (auto& c : list) c.SetText(std::string(owner->name()));
    return list;
}

// Copies of one speaker's list filed under other speakers, each carrying its own name.
void add_copies(dictionary<speaker const*, std::vector<CCurve>>& d, std::vector<CCurve> list,
                std::initializer_list<speaker const*> copies) {
    for (speaker const* s : copies) d.insert({s, renamed(list, s)});
}

}  // namespace

fake_audio_recorder::fake_audio_recorder(long delay_ms) : delay_ms(delay_ms), last_time() {
    const auto& sp = fake_data_curves::get_speaker_curves();
    // The flat curve filed under not_a_speaker is the fallback that the poll fetches with at();
    // without this entry, a speaker with no list of its own would cause an exception. The
    // subwoofer dictionary needs its own for the same reason.
    speaker_curves.insert({spk::not_a_speaker(), {make_flat_fr_curve(100, 15.0, 24000.0, 75.0)}});
    auto table_group = [&](speaker const* owner, std::size_t group, std::initializer_list<speaker const*> copies) {
        // Five tables belong to each group, so group 3 reads tables 15 to 19.
        speaker_curves.insert({owner, curves_of(sp, 5 * group, owner)});
        // The owner's list is passed by value, so it is already copied when the insertions start
        // to change the dictionary it came from.
        add_copies(speaker_curves, speaker_curves.at(owner), copies);
    };
    table_group(spk::left(), 0, {spk::left_speaker(), spk::channel_1_speaker(), spk::right_wide()});
    table_group(spk::right(), 1, {spk::right_speaker(), spk::channel_2_speaker(), spk::left_wide()});
    table_group(spk::center(), 2, {});
    table_group(spk::surround_left(), 3, {});
    table_group(spk::surround_right(), 4, {});
    table_group(spk::back_left(), 5, {});
    table_group(spk::back_right(), 6, {});
    table_group(spk::height_1_left(), 7, {spk::height_3_right()});
    table_group(spk::height_1_right(), 8, {spk::height_3_left()});
    table_group(spk::height_2_left(), 9, {});
    table_group(spk::height_2_right(), 10, {});

    subwoofer_curves.insert({spk::not_a_speaker(), {make_flat_fr_curve(100, 15.0, 24000.0, 95.0)}});
    subwoofer_curves.insert({spk::subwoofer(), curves_of(fake_data_curves::get_subwoofer_curves(), 0, spk::subwoofer())});
    add_copies(subwoofer_curves, subwoofer_curves.at(spk::subwoofer()),
               {spk::subwoofer1(), spk::subwoofer_left(), spk::subwoofer2(), spk::subwoofer_right(),
                     spk::left_woofer(), spk::right_woofer(), spk::subwoofer3(), spk::subwoofer4(),
                     spk::channel_1_subwoofer(), spk::channel_2_subwoofer()});
}

bool fake_audio_recorder::start() {
    last_time = std::chrono::steady_clock::now();
    return true;
}

int fake_audio_recorder::poll_for_fr(CCurve& out, speaker const* speaker, double, std::function<void()> const& on_recorded,
                                     double* snr_out) {
    const auto now = std::chrono::steady_clock::now();
    // The wait runs from the start or from the last delivery, whichever came later.
    if (now - last_time < std::chrono::milliseconds(delay_ms)) {
        return not_yet;
    }
    // Called before the lock is taken, so the callback never runs while this poll holds the mutex.
    on_recorded();
    int n = 0;
    {
        std::lock_guard lock(poll_counts_mutex);
        // A speaker seen for the first time starts at 0, and the count moves on after it is read.
        n = poll_counts[speaker]++;
    }
    auto& table = speaker->isSub() ? subwoofer_curves : speaker_curves;
    auto it = table.find(speaker);
    const auto& list = it != table.end() ? it->second : table.at(basic_speaker::not_a_speaker());
    // The count wraps around the list: with five curves, count 7 picks index 2. The flat fallback
    // list has one entry, so it gives index 0 each time.
    out = list[static_cast<std::size_t>(n) % list.size()];
    if (snr_out != nullptr) {
        *snr_out = 0.0;
    }
    last_time = std::chrono::steady_clock::now();
    return delivered;
}

}  // namespace qor
