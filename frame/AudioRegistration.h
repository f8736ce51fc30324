// Registers the audio components with the component registry.
#pragma once

void RegisterFrameAudio();
