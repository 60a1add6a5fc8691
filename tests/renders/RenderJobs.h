#pragma once
#include <functional>
#include <stdexcept>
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

    // The job of that name; throws when there is none.
    static const Job& named(const std::string& name) {
        for (const Job& job : all())
            if (job.name == name) return job;
        throw std::runtime_error("no render job named " + name);
    }

    struct Add {
        Add(std::string name, std::function<void(RenderStudio&)> run) {
            all().push_back({std::move(name), std::move(run)});
        }
    };
};
