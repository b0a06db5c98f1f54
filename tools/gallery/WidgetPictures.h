#pragma once
// The widget pictures of the gallery: each fills a scene with one widget
// (or one widget in several states) laid out for a 750 x 1334 shot. Pictures
// are made in memory; `font` is a TTF file the file service resolves.
namespace engine {
class Scene;
}

namespace widget_pictures {

// Three image buttons: normal, pressed (zoomed) and disabled.
void buttonStates(engine::Scene* scene);
// A fixed-size, centred name field with text and an I-beam cursor placed
// after the last glyph by the text renderer's glyph widths, plus an empty
// field showing its placeholder.
void textFieldWithCursor(engine::Scene* scene, const char* font);
// A list of twenty numbered rows, clipped to its rectangle, scrolled half-way.
void listViewHalfway(engine::Scene* scene, const char* font);

}  // namespace widget_pictures
