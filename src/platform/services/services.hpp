// The services a run of the course uses beside the scene tree: the preference store, the audio
// library, the browser, the wall clock, the advertising SDK and the course's file source. The
// program makes them and hands them to the engine, which keeps them as long as it lives and
// builds none itself; each service's work in the frame is a frame hook (`add_service_hooks`).
#pragma once

#include <memory>

#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/file_source.hpp"
#include "platform/data/preferences.hpp"
#include "platform/media/audio_library.hpp"
#include "platform/media/picture_files.hpp"
#include "platform/services/ads_sdk.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/sandbox_ads.hpp"

namespace antariksa {

struct Services {
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AudioLibrary> audio;
  // The course's picture files, read from `files`; `picture_files` makes them.
  std::unique_ptr<PictureFiles> pictures;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<WallClock> clock;
  std::unique_ptr<AdsSdk> ads;
  // Shared: every start of the program in one run reads the same course.
  std::shared_ptr<const FileSource> files;
};

// The services of a run on no device, for the engine they are made in: a preference store
// with no file yet (reporting on the engine's diagnostics channel), an empty audio library, a
// browser that records addresses, the system's wall clock, the sandbox ad network on the
// engine's main-thread queue and unscaled time, and no files (so no picture files either). Tests, benchmarks and the
// program start from these and replace what a run needs otherwise.
Services sandbox_services(Engine& engine);
// Reads the course's files in `folder` of `files` (its scenes folder), for picture files.
PictureReader course_file_reader(std::shared_ptr<const FileSource> files, std::string folder);
// The picture files of the scenes in `folder` of `files`.
std::unique_ptr<PictureFiles> picture_files(std::shared_ptr<const FileSource> files,
                                            std::string folder);
// The sandbox ad network on the engine's main-thread queue and unscaled time.
std::unique_ptr<SandboxAds> sandbox_ads(Engine& engine);

// Registers the services' work in the frame, in this order (docs/engine.md, "The frame"):
// when the input is taken, the preference store saves as the application goes to the
// background, then the ads SDK hears of the change; before the main-thread queue, the ads SDK
// hands over its due events; at the frame's end, the preference store saves.
void add_service_hooks(Engine& engine);

}  // namespace antariksa
