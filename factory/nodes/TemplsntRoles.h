// The templates of the ten factory roles: the description a new factory of
// the role gets, the inputs its runner feeds and the outputs it reads, and
// the repeatable groups (random seed, wave windows, messages, files and
// filters). BuildSountoryTemplates makes and registers them once at
// start-up, before the builtin actions' templates.
#pragma once

// Builds the role groups and the ten templates and registers them; a second
// call does nothing.
void BuildSountoryTemplates();
