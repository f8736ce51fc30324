// Data and host services of the platform layer: named enums, the ordered map, JSON text and binding,
// files and binary records, paths, application info, the preferences store and the link gate.
#pragma once

#include "engine/data/AppInfo.h"
#include "engine/data/AppPaths.h"
#include "engine/data/Binary.h"
#include "engine/data/Enum.h"
#include "engine/data/FileIO.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/JsonBinding.h"
#include "engine/data/JsonNumber.h"
#include "engine/data/JsonRead.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Preferences.h"
#include "engine/data/UrlGate.h"
