// Geometry of the image toolkit: operations that move pixels without changing their
// colours. Resampling (resample.h), rotations by any angle and by quarter turns
// (rotate.h), affine rotations and their self-test (rotate_affine.h), cropping and
// sheet tiles (tiles.h).
#pragma once

#include "imaging/resample.h"
#include "imaging/rotate.h"
#include "imaging/rotate_affine.h"
#include "imaging/tiles.h"
