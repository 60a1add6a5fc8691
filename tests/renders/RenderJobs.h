#pragma once
#include <functional>
#include <string>
#include <vector>

class RenderStudio;

// The subjects of the render program. Each file of this folder adds its own jobs with a static
// RenderJobs::Add, so that a new subject never touches another one's file.
class RenderJobs {
public:
    struct Job {
        std::string name;
        std::function<void(RenderStudio&)> run;
    };

    static std::vector<Job>& all() {
        static std::vector<Job> jobs;
        return jobs;
    }

    struct Add {
        Add(std::string name, std::function<void(RenderStudio&)> run) {
            all().push_back({std::move(name), std::move(run)});
        }
    };
};
