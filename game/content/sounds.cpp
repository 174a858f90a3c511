/*
 * Synthesises the game's sounds in code and puts them in the clip library under the names the game
 * plays them by. RegisterSounds calls a builder per sound; builders shape tones and noise with
 * envelopes, layer them with MixInto and return plain samples, which Add turns into clips. Noise
 * uses fixed seeds, so each variant is chosen by its arguments here.
 */
#include "game/content/sounds.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"

namespace game::content {

namespace {

using engine::synth::Envelope;
using engine::synth::Wave;
using Samples = std::vector<float>;
namespace synth = engine::synth;

// Equal temperament around A4: 69 gives 440 Hz, 81 gives 880 and 60 about 261.6.
float Hz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// A struck note: quick attack, a decay into a low sustain and a soft release.
Samples Note(Wave wave, int midiNote, float seconds, float amplitude, float sustain = 0.3f) {
  Samples note = synth::Tone(wave, Hz(midiNote), Hz(midiNote), seconds, amplitude);
  // Attack, decay and release take 0.006 s plus 85% of the length, which fits any note of 0.04 s
  // or more. The shortest here, the overtone of Coin's first chime, lasts 0.042 s.
  synth::ApplyEnvelope(note, Envelope{0.006f, seconds * 0.35f, sustain, seconds * 0.5f});
  return note;
}

// A bell-like note: a sine with a quiet octave above it.
Samples Chime(int midiNote, float seconds, float amplitude) {
  Samples chime = Note(Wave::Sine, midiNote, seconds, amplitude, 0.2f);
  synth::MixInto(chime, Note(Wave::Sine, midiNote + 12, seconds * 0.6f, amplitude * 0.3f, 0.1f));
  return chime;
}

// Notes one after another, `step` seconds apart, the last held longer.
Samples Arpeggio(std::initializer_list<int> notes, float step, float amplitude) {
  Samples out;
  float at = 0;
  std::size_t i = 0;
  // Notes ring for two steps and so overlap the next. Three notes at 0.06 s start at 0, 0.06 and
  // 0.12, and the last rings 0.24 s, ending at 0.36.
  for (int note : notes) {
    const bool last = ++i == notes.size();
    synth::MixInto(out, Chime(note, last ? step * 4 : step * 2, amplitude), 1, at);
    at += step;
  }
  return out;
}

Samples Blip(float fromHz, float toHz, float seconds, float amplitude) {
  Samples blip = synth::Tone(Wave::Sine, fromHz, toHz, seconds, amplitude);
  synth::ApplyEnvelope(blip, Envelope{0.004f, seconds * 0.3f, 0.5f, seconds * 0.6f});
  return blip;
}

// A short burst of darkened noise: a flake coming off, a click.
Samples Crack(float seconds, float amplitude, std::uint32_t seed, float smoothing) {
  Samples crack = synth::Noise(seconds, amplitude, seed, smoothing);
  synth::ApplyEnvelope(crack, Envelope{0.002f, seconds * 0.4f, 0.2f, seconds * 0.5f});
  return crack;
}

// At 0.07 s a peel ends before the next one at ten a second. The seed and pitch set the variants
// apart.
Samples Peel(std::uint32_t seed, float pitchHz) {
  // A dull snap rather than a hiss: they come ten times a second while the drill works.
  Samples peel = Crack(0.07f, 0.75f, seed, 0.55f);
  // Two filters in a row cut the highs more steeply than either would alone.
  synth::LowPass(peel, 3500);
  synth::LowPass(peel, 5000);
  synth::MixInto(peel, Blip(pitchHz, pitchHz * 1.4f, 0.05f, 0.15f));
  return peel;
}

Samples BracketClick(float pitchHz) {
  Samples click = Crack(0.03f, 0.35f, 7, 0.3f);
  // Starts 0.01 s into the noise and falls to three quarters of its pitch, 1800 to 1350 Hz; the
  // noise is the same for every click.
  synth::MixInto(click, Blip(pitchHz, pitchHz * 0.75f, 0.07f, 0.3f), 1, 0.01f);
  return click;
}

Samples Creak(float fromHz) {
  Samples creak = synth::Tone(Wave::Triangle, fromHz, fromHz * 0.8f, 0.14f, 0.4f);
  // Forty dips a second break the falling tone into a rasp.
  synth::ApplyTremolo(creak, 40, 0.5f);
  synth::ApplyEnvelope(creak, Envelope{0.01f, 0.04f, 0.6f, 0.07f});
  return creak;
}

// Loops: whole cycles of steady sound, folded so the seam does not click.
Samples Loop(Samples body, float tremoloHz, float depth, float peak) {
  synth::ApplyTremolo(body, tremoloHz, depth);
  synth::MakeLoopable(body, 0.08f);
  // Last, because the tremolo and the fold both change the peak.
  synth::Normalize(body, peak);
  return body;
}

Samples DrillLoop() {
  // The 0.08 s beyond one second is for Loop's fold; over the remaining second 330 Hz, 660 Hz and
  // the 25 Hz tremolo all complete whole cycles. Keep to whole numbers when retuning, or the seam
  // may be heard.
  Samples hum = synth::Tone(Wave::Triangle, 330, 330, 1.08f, 0.4f);
  synth::MixInto(hum, synth::Tone(Wave::Sine, 660, 660, 1.08f, 0.25f));
  Samples grit = synth::Noise(1.08f, 0.2f, 11, 0.85f);
  synth::LowPass(grit, 4000);
  synth::MixInto(hum, grit);
  return Loop(std::move(hum), 25, 0.25f, 0.35f);
}

Samples FoamLoop() { return Loop(synth::Noise(1.08f, 0.5f, 23, 0.93f), 5, 0.4f, 0.3f); }

Samples PaintLoop() { return Loop(synth::Noise(1.08f, 0.4f, 31, 0.15f), 9, 0.2f, 0.2f); }

Samples Whoosh() {
  // Air moving, not a hiss.
  Samples whoosh = synth::Noise(0.45f, 0.6f, 41, 0.9f);
  synth::LowPass(whoosh, 1800);
  // The stages add up to the full 0.45 s, so the sound swells and fades without holding.
  synth::ApplyEnvelope(whoosh, Envelope{0.18f, 0.05f, 0.8f, 0.22f});
  synth::MixInto(whoosh, Blip(300, 520, 0.4f, 0.08f));
  return whoosh;
}

Samples Coin() {
  Samples coin = Chime(83, 0.07f, 0.3f);                   // B5
  synth::MixInto(coin, Chime(88, 0.25f, 0.3f), 1, 0.06f);  // E6
  return coin;
}

Samples Purchase() {
  Samples purchase = Crack(0.04f, 0.3f, 53, 0.4f);
  synth::MixInto(purchase, Arpeggio({84, 88, 91}, 0.06f, 0.3f), 1, 0.02f);
  return purchase;
}

// The theme: a gentle I-vi-IV-V in C at 100 beats a minute, a soft pad, a plucked bass and a
// simple tune on top, looping every 8 bars.
Samples Theme() {
  constexpr float kBeat = 0.6f;
  constexpr int kBarsPerChord = 2;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int tune[8][4] = {{76, 79, 76, 72}, {74, 76, 72, 67}, {72, 76, 81, 76}, {72, 69, 72, 76},
                          {77, 76, 72, 69}, {72, 77, 81, 77}, {74, 79, 83, 79}, {77, 74, 71, 74}};
  Samples theme;
  for (int bar = 0; bar < 8; ++bar) {
    // Two bars to a chord: bars 0 and 1 take the first, 6 and 7 the last.
    const int* chord = chords[bar / kBarsPerChord];
    const float barStart = static_cast<float>(bar) * 4 * kBeat;
    for (int n = 0; n < 3; ++n) {
      // Lasts 0.3 s past its bar, as long as the next pad's attack, so the chords cross-fade.
      Samples pad = synth::Tone(Wave::Sine, Hz(chord[n]), Hz(chord[n]), 4 * kBeat + 0.3f, 0.08f);
      synth::ApplyEnvelope(pad, Envelope{0.3f, 0.4f, 0.8f, 0.6f});
      synth::MixInto(theme, pad, 1, barStart);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const float at = barStart + static_cast<float>(beat) * kBeat;
      // The chord's root two octaves down, with a fifth added on every second beat: for C, 36 then
      // 43.
      const int bass = chord[0] - 24 + (beat % 2 == 1 ? 7 : 0);
      synth::MixInto(theme, Note(Wave::Triangle, bass, kBeat * 0.9f, 0.22f, 0.2f), 1, at);
      synth::MixInto(theme, Chime(tune[bar][beat], kBeat * 1.4f, 0.12f), 1, at);
    }
  }
  // The loop is 8 * 4 * 0.6 = 19.2 s, but the last pad rings until 19.5. That tail is folded onto
  // the start, so the repeat carries it on; normalising follows because the fold can raise the
  // peak.
  synth::WrapTail(theme, 8 * 4 * kBeat);
  synth::Normalize(theme, 0.6f);
  return theme;
}

void Add(const std::string& name, Samples samples) {
  engine::ClipLibrary::Add(synth::MakeClip(name, std::move(samples)));
}

}  // namespace

void RegisterSounds() {
  // One name stands for the whole set, making repeated calls harmless. It must remain a name that
  // this function adds.
  if (engine::ClipLibrary::Has("music/theme")) return;
  Add("sfx/plaque_peel_1", Peel(1, 1400));
  Add("sfx/plaque_peel_2", Peel(2, 1600));
  Add("sfx/plaque_peel_3", Peel(3, 1250));
  Add("sfx/bracket_click_1", BracketClick(1800));
  Add("sfx/bracket_click_2", BracketClick(2000));
  Add("sfx/gem_sparkle_1", Arpeggio({91, 95, 98}, 0.05f, 0.25f));
  Add("sfx/gem_sparkle_2", Arpeggio({93, 96, 100}, 0.05f, 0.25f));
  Add("sfx/pull_creak_1", Creak(180));
  Add("sfx/pull_creak_2", Creak(160));
  Add("sfx/drill_loop", DrillLoop());
  Add("sfx/foam_loop", FoamLoop());
  Add("sfx/paint_loop", PaintLoop());
  Add("sfx/tooth_fixed", Arpeggio({84, 88}, 0.08f, 0.3f));
  Add("sfx/tap_positive", Blip(880, 1320, 0.07f, 0.35f));
  Add("sfx/tap_negative", Blip(440, 330, 0.09f, 0.35f));
  Add("sfx/patient_changing", Whoosh());
  Add("sfx/stage_success", Arpeggio({72, 76, 79, 84}, 0.11f, 0.35f));
  Add("sfx/stage_failed", Arpeggio({67, 63, 60}, 0.18f, 0.3f));
  Add("sfx/shop_purchase", Purchase());
  Add("sfx/roulette_jump", Blip(1200, 1000, 0.035f, 0.25f));
  Add("sfx/skin_unlocked", Arpeggio({84, 88, 91, 96}, 0.07f, 0.3f));
  Add("sfx/gold_earned", Coin());
  Add("music/theme", Theme());
}

}  // namespace game::content
