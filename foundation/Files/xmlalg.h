// The XML dialect of every file of the program: tokens, element tree, writer,
// grammar objects with validation and DTD text.
#pragma once

#include "foundation/Files/dtditem.h"
#include "foundation/Files/xmlescape.h"
#include "foundation/Files/xmlitem.h"
#include "foundation/Files/xmlreadback.h"
#include "foundation/Files/xmltoken.h"
#include "foundation/Files/xmlvaluereaders.h"
#include "foundation/Files/xmlwriter.h"
