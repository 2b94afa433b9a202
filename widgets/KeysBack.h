// Where the keys go once a box has refused what a field holds: back to that field.
#pragma once

#include <string>

class QWidget;

// Call once the box that refused the field's value has closed: the tab pages
// and the scrolled place that hold the field are shown, and the field has the
// keys (its window's keys, for when that window comes to the front again).
// A field disabled or hidden by its dialog gets nothing.
void KeysBackTo(const QWidget* refused);

// A window's own check refuses a value its field gave (read well, but out of
// the range the window allows, or a name another holds): the "Input Error"
// box with the text, then the keys back to the field as KeysBackTo gives them.
void RefuseInField(const QWidget* field, const std::string& text);
// The same with the box "In <where>: <text>".
void RefuseInField(const QWidget* field, const std::string& where, const std::string& text);
