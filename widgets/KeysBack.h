// Where the keys go once a box has refused what a field holds: back to that field.
#pragma once

class QWidget;

// Call once the box that refused the field's value has closed: the tab pages
// and the scrolled place that hold the field are shown, and the field has the
// keys (its window's keys, for when that window comes to the front again).
// A field disabled or hidden by its dialog gets nothing.
void KeysBackTo(const QWidget* field);
