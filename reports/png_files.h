#pragma once

#include <cstddef>
#include <deque>
#include <future>
#include <string>
#include <vector>

#include <QImage>

#include "plat/new_file.h"

// The PNG files of one HTML page, encoded and written on worker threads
// while the page paints its next image. Each file waits, whole, under a
// hidden name beside its own until the page puts them all in place
// (plat::PutInPlace); a failed one leaves nothing behind.
class PngFiles {
public:
    // workers: images encoded at once; 0 picks a number for the machine.
    explicit PngFiles(int workers = 0);
    // Waits for the images under way and removes every staged file.
    ~PngFiles();
    PngFiles(const PngFiles&) = delete;
    PngFiles& operator=(const PngFiles&) = delete;

    // Starts writing image to path, waiting first while the workers are all
    // busy. False, with the path and the reason of the failure, when the
    // file cannot be made or an image added before has failed.
    bool Add(const QImage& image, const std::string& path, std::string* failedPath, std::string* error);
    // Waits for every image. False, with the first failure's path and
    // reason, unless all are staged.
    bool Finish(std::string* failedPath, std::string* error);
    // The staged files and the paths they were added under, in the order
    // added, once Finish has succeeded.
    const std::vector<plat::StagedFile>& Staged() const { return staged_; }
    const std::vector<std::string>& Paths() const { return paths_; }
    // Forgets the staged files (put in place or removed by the caller).
    void Release();
    // Waits for the images under way and removes every staged file.
    void Discard();

private:
    struct Outcome {
        bool staged = false;
        std::string error;
        plat::StagedFile file;
    };
    struct Job {
        std::future<Outcome> outcome;
        std::string path;
    };

    // Takes the oldest image under way into staged_, waiting for it when
    // wait is set; false when it is not done yet or it failed.
    bool Collect(bool wait);

    std::size_t workers_;
    std::deque<Job> running_;
    std::vector<std::string> paths_;
    std::vector<plat::StagedFile> staged_;
    std::string failedPath_;
    std::string failure_;
};
