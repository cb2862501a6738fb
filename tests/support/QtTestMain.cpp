// GoogleTest main for tests that drive real widgets: one application object on
// the offscreen platform unless another is asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    testing::InitGoogleTest(&argc, argv);
    ui::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
