// The house adverts' screens (the banner and the full-screen placeholder of interstitials and rewarded
// videos), on a canvas of their own above every other; each scene that plays adverts builds them.
#pragma once

// Builds the advert canvas and registers its presenter with the ad manager for the scene's lifetime.
void BuildAdvertScreens();
