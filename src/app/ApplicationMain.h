#pragma once

struct AppConfig;
class AppStage;
class Application;

// The program's entry: the start-up configuration, the application and the document.
class ApplicationMain {
public:
    // Runs the game; the process's exit code (-1 after an error outside the event loop).
    static int main();
    // Opens the window, preloads, runs the event loop until the window closes.
    static int create(const AppConfig& config);
    // Everything create does between opening the window and running the event loop.
    static void setup(Application& application, const AppConfig& config);
    // Once preloading is done: puts the document on the window's stage.
    static void start(AppStage& stage);
    // The fixed start-up configuration.
    static AppConfig config();
};
