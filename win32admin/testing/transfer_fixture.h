// Test helpers of the transfer commands: file choices answered from a queue,
// a fresh working directory for the logs, files read back whole, and (from
// transfer_memory.h) the reader's input and the writer's output over memory.
// Portable.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rif/rifreader.h"
#include "rif/rifwriter.h"
#include "testing/transfer_memory.h"

// A file choice answered from the test's queue: the next answer copied
// into file (size bytes), 1, or 0 for "", which cancels. 0 with nothing
// copied and a failure when the queue is empty: no choice was expected.
inline int TakeFileAnswer(std::deque<std::string>* answers, char* file, size_t size) {
    EXPECT_FALSE(answers->empty()) << "a file choice nobody expected";
    if (answers->empty()) return 0;
    const std::string answer = answers->front();
    answers->pop_front();
    std::snprintf(file, size, "%s", answer.c_str());
    return answer.empty() ? 0 : 1;
}

// The current directory moved to a new, empty folder for the test's life.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& name) {
        m_previous = std::filesystem::current_path();
        m_path = std::filesystem::temp_directory_path() / ("corvane-" + name);
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        std::filesystem::current_path(m_path);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// The whole file as bytes; "<missing>" when it cannot be opened.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

