/*
 * Encodes and stages a page's PNG files on async tasks, with at most workers_ under way. Jobs wait
 * in running_ in the order added, and Collect takes them from the front, so staged_ keeps that
 * order. The first failure is kept in failure_ and failedPath_ and makes every later Add fail.
 * Callers use Finish, then Staged and Paths, then Release, or Discard to remove everything.
 */
#include "reports/png_files.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "reports/png_image.h"

namespace {

// Encoding an image takes about twice as long as painting it, so a few
// workers keep up with the painter; more would only hold more images.
constexpr unsigned kMostWorkers = 4;

}  // namespace

// When hardware_concurrency reports 0 the clamp gives 1; when it reports 8, the limit of 4
// applies.
PngFiles::PngFiles(int workers)
    : workers_(workers > 0 ? static_cast<std::size_t>(workers)
                           : std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers)) {}

PngFiles::~PngFiles() { Discard(); }

bool PngFiles::Add(const QImage& image, const std::string& path, std::string* failedPath, std::string* error) {
    const auto fail = [&] {
        if (failedPath != nullptr) *failedPath = failedPath_;
        if (error != nullptr) *error = failure_;
        return false;
    };
    // The first loop takes finished jobs without waiting and stops at one not yet done or failed.
    // The second waits while all workers are busy.
    while (!running_.empty() && Collect(false)) {}
    while (failure_.empty() && running_.size() >= workers_) Collect(true);
    if (!failure_.empty()) return fail();

    // Made here, not on a worker: making a file reads the process's umask.
    auto file = std::make_unique<plat::NewFile>();
    std::string reason;
    if (image.isNull() || !file->Create(path, &reason)) {
        failedPath_ = path;
        failure_ = image.isNull() ? "The image is empty." : reason;
        return fail();
    }
    // The task owns the file and a copy of the image, so the caller's image may change while it is
    // encoded.
    auto encode = [image, file = std::move(file)]() -> Outcome {
        Outcome outcome;
        std::string bytes;
        if (EncodePngToBytes(image, bytes, &outcome.error) && file->Write(bytes, &outcome.error) &&
            file->Stage(&outcome.error)) {
            outcome.staged = true;
            outcome.file = {file->StagingPath(), file->Target()};
        }
        return outcome;
    };
    // Run here when no thread can be started.
    running_.push_back({std::async(std::launch::async | std::launch::deferred, std::move(encode)), path});
    paths_.push_back(path);
    return true;
}

// Expects running_ to be non-empty. Only the first failure is kept.
bool PngFiles::Collect(bool wait) {
    Job& job = running_.front();
    if (!wait && job.outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Outcome outcome = job.outcome.get();
    if (outcome.staged) {
        staged_.push_back(std::move(outcome.file));
    } else if (failure_.empty()) {
        failedPath_ = job.path;
        failure_ = outcome.error;
    }
    running_.pop_front();
    return outcome.staged;
}

bool PngFiles::Finish(std::string* failedPath, std::string* error) {
    while (!running_.empty()) Collect(true);
    if (failure_.empty()) return true;
    if (failedPath != nullptr) *failedPath = failedPath_;
    if (error != nullptr) *error = failure_;
    return false;
}

void PngFiles::Release() {
    staged_.clear();
    paths_.clear();
}

void PngFiles::Discard() {
    while (!running_.empty()) Collect(true);
    for (const plat::StagedFile& file : staged_) std::remove(file.staging.c_str());
    Release();
    // Clearing the failure lets the object serve a new page.
    failure_.clear();
    failedPath_.clear();
}
