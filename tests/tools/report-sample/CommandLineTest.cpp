#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    int status;
    std::string err;
};

Outcome reportSample(const std::string& arguments) {
    const std::string err = testing::TempDir() + "report-sample-" + std::to_string(::getpid());
    const int status = std::system(("QT_QPA_PLATFORM=offscreen " + std::string(REPORT_SAMPLE) +
                                    " " + arguments + " >/dev/null 2>" + err)
                                       .c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    std::remove(err.c_str());
    return {WEXITSTATUS(status), text.str()};
}

// What report-sample cannot do ends it with the reason: a wrong command line
// with 2, a picture it cannot save with 1.
TEST(ReportSample, RefusesWhatItCannotDo) {
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"--rows 99999999999", 2, "--rows takes at most 1000000 rows, not 99999999999"},
        {"--pdf --rows 5", 2, "--pdf needs a value, not the option --rows"},
        {"--rows 20 --screenshot /nonexistent-folder/picture.png", 1,
         "cannot save the picture /nonexistent-folder/picture.png"},
    };
    for (const auto& c : cases) {
        const Outcome run = reportSample(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists("--rows"));
}

TEST(ReportSample, SavesThePictureOfThePreview) {
    const std::string picture =
        testing::TempDir() + "report-sample-" + std::to_string(::getpid()) + ".png";
    const Outcome run = reportSample("--rows 20 --screenshot " + picture);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    std::filesystem::remove(picture);
}

}  // namespace
