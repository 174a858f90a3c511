// The page's window into the running game: the automation driver's queries ("stage",
// "cleaning_stage", "gold", "settings", ...) answered as JSON text to the page's script, so a
// browser test can watch a game played with real mouse and touch events. Web build only.
#pragma once

namespace engine {
class Runtime;
}

namespace app {

// Starts answering `Module.smileQuery(name, args)` for the game in `runtime` (which lives for the
// rest of the page); call before its first frame, so the first stage request is heard.
void AnswerPageQueries(engine::Runtime& runtime);

}  // namespace app
