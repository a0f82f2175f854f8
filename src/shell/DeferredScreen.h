#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

// A screen of the main window that is built when it is first needed rather than with the window.
// Until then the work the window does on it waits, in order, and is done on it as soon as it is
// built: the screen is then as it would be had it been there from the start. This holds for work
// whose effect on a hidden screen does not hang on when it runs (the start-up's steps on its
// controls, a refresh that a hidden screen only notes for its next showing).
template <class Screen> class DeferredScreen {
public:
    using Work = std::function<void(Screen&)>;

    // The screen, or none while it is not built.
    Screen* built() const { return screen_; }

    // The screen; `build` makes it when there is none yet, and the waiting work is then done on it.
    template <class Build> Screen* get(Build build)
    {
        if (!screen_) {
            screen_ = build();
            std::vector<std::pair<const char*, Work>> waiting;
            waiting.swap(waiting_);
            for (const auto& entry : waiting)
                entry.second(*screen_);
        }
        return screen_;
    }

    // Work on the screen: at once when it is built, else once it is. Work given a name replaces
    // the work of that name still waiting (only the last refresh asked for counts).
    void apply(Work work, const char* name = nullptr)
    {
        if (screen_) {
            work(*screen_);
            return;
        }
        if (name) {
            std::erase_if(
                waiting_, [name](const auto& entry) { return entry.first && std::strcmp(entry.first, name) == 0; });
        }
        waiting_.emplace_back(name, std::move(work));
    }

private:
    Screen* screen_ = nullptr;
    std::vector<std::pair<const char*, Work>> waiting_;
};
