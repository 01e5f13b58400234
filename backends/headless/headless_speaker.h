#pragma once
// The speaker of a scripted run. Its clock is the run's virtual clock in
// timer ticks from the start of the run. It keeps two logs in the output
// folder, each opened at its first line:
//  - speaker.txt, the game's sound calls: "hh:mm:ss.mmm speakerTone 2000";
//  - speaker_ports.txt, every write to the hardware with its time and its
//    tick: "hh:mm:ss.mmm 119318 divisor 291", "... port61 3" (bits 0 and 1);
// and, when asked, renders the sound into a WAV file (48 kHz, 16-bit mono)
// that covers the run's virtual time: the same writes, the same bytes.
// A file that cannot be written is told at once, by its name, through
// `tell`, and once only; the run goes on without it. The WAV file is heard
// through the speaker filter unless it is asked off.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backends/common/wav_file.h"
#include "machine/speaker_port.h"
#include "machine/speaker_renderer.h"
#include "platform/output_files.h"

namespace vx {

class HeadlessSpeaker final : public SpeakerPort {
 public:
  // `clockMs` is the run's virtual time of day, which starts at `startMs`.
  HeadlessSpeaker(const std::int64_t& clockMs, std::int64_t startMs, const std::filesystem::path& outDirectory,
                  std::optional<std::filesystem::path> wavFile, std::function<void(const std::string&)> tell,
                  bool speakerFilter = true);

  std::int64_t nowTicks() const override;
  void write(const SpeakerEvent& event) override;
  void called(SoundCall call, int argument) override;

  // The clock has moved: the sound that is final by now goes to the WAV file.
  void clockMoved();
  // The run is over: the WAV file gets the rest of the run's time and is
  // closed, and so are the logs. The first problem of any of them (each was
  // told when it came), or nothing.
  std::optional<std::string> finish();

 private:
  void append(OutputFile& log, const std::string& line);
  void renderUntil(std::int64_t samples);
  void failed(const std::string& problem);

  const std::int64_t& clockMs_;
  std::int64_t startMs_;
  std::function<void(const std::string&)> tell_;
  OutputFile calls_;
  OutputFile ports_;
  std::optional<SpeakerRenderer> renderer_;  // only for a WAV: its tables take a while to make
  WavFile wav_;
  bool wavTold_ = false;
  std::optional<std::string> firstProblem_;
  std::vector<std::int16_t> block_;
};

// A time of day in milliseconds as hh:mm:ss.mmm.
std::string timeOfDayText(std::int64_t ms);

}  // namespace vx
