// Text services of the platform layer: digests, address escaping, fields,
// C-locale numbers, version numbers and the server-text patterns.
#pragma once

#include "engine/text/Patterns.h"
#include "engine/text/Sha1.h"
#include "engine/text/Strings.h"
#include "engine/text/Version.h"
