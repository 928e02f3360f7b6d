#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/story/NodeParser.h"
#include "tests/e2e/ChapterEndPanelReader.h"
#include "tests/e2e/ChapterPopUps.h"
#include "tests/e2e/LookEditorReader.h"
#include "tests/e2e/ProgramRun.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varmo::e2e {

// A reader on a fresh install, driven through the real scenes with taps.
class Reader {
public:
    explicit Reader(const std::filesystem::path& folder) : run(folder) {}

    template <class Predicate> bool RunUntil(Predicate predicate) { return run.RunUntil(predicate); }
    bool RunUntilScene(const std::string& scene) { return run.RunUntilScene(scene); }
    bool Tap(const std::string& path) { return run.Tap(path); }
    std::string Entry(const std::string& key) { return run.Entry(key); }

    // From the first start to the first chapter: onboarding's welcome gift, its teaser lines, and the answer
    // that opens the teaser's book. False when "Story" does not open.
    bool OnboardIntoFirstBook() {
        if (!run.RunUntilFirstSceneChosen() || !RunUntilScene("Onboarding") ||
            !Tap("Onboarding/GreetingsPanel/Card/ClaimButton")) {
            return false;
        }
        for (int line = 0; line < 5; ++line) {
            if (!Tap("Onboarding/NakedPanel/TapArea")) {
                return false;
            }
        }
        return Tap("Onboarding/NakedPanel/Answer2Frame") && RunUntilScene("Story");
    }

    // Reads the open chapter to its end: a tap for every line and every chapter pop-up, the first answer that
    // takes the tap at every question, the set-up and every look editor passed with the look as it stands,
    // with the watcher (if any) called every 0.2 s of play. False when the chapter does not reach
    // "Homescreen".
    bool ReadChapter(const std::function<void()>& watch = {}) {
        return RunUntil([&] {
                   if (run.app.Scenes().ActiveSceneName() != "Story") {
                       return true;
                   }
                   for (int step = 0; step < 3; ++step) {
                       run.app.Advance(0.2);
                       if (watch) {
                           watch();
                       }
                   }
                   if (lookEditor.Step() || chapterEnd.Step(run)) {
                       return false;
                   }
                   // The buttons go once an answer is taken, so they are held by checked handles.
                   std::vector<engine::Ref<engine::GameObject>> answers;
                   if (engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get()) {
                       for (int index = 0; index < place->gameObject().ChildCount(); ++index) {
                           if (place->gameObject().Child(index).activeInHierarchy()) {
                               answers.emplace_back(&place->gameObject().Child(index));
                           }
                       }
                   }
                   if (answers.empty()) {
                       if (!TapShownPopUp().empty()) {
                           return false;
                       }
                       if (NodeParser::sceneData.inputZone) {
                           engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
                       }
                       return false;
                   }
                   ++questions;
                   for (const engine::Ref<engine::GameObject>& answer : answers) {
                       if (!answer || !answer->activeInHierarchy()) {
                           break;
                       }
                       engine::ui::Tap(*answer);
                       run.app.RunFrames(2);
                   }
                   return false;
               }) &&
               run.app.Scenes().ActiveSceneName() == "Homescreen";
    }

    ProgramRun run;
    ChapterEndPanelReader chapterEnd;
    LookEditorReader lookEditor;
    int questions = 0;
};

} // namespace varmo::e2e
