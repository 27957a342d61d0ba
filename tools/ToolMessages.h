// karvo-render's messages on stderr: "karvo-render: ", the batch line they belong to, the text.
#pragma once

#include <string>
#include <string_view>

// Writes one message line at once, so that lines of jobs on other threads do not mix.
void SayError(std::string_view Message);

// While a progress line is shown on stderr, each message first erases it (the line is written
// again on its next turn).
void SetProgressLineShown(bool Shown);

// While it lives, the messages of the calling thread name Where ("jobs.txt:12: ").
class TMessagePlace {
public:
    explicit TMessagePlace(std::string Where);
    ~TMessagePlace();
    TMessagePlace(const TMessagePlace&) = delete;
    TMessagePlace& operator=(const TMessagePlace&) = delete;

private:
    std::string FOuter;
};
