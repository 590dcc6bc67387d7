#pragma once
// The PNG targets' common first step: the input loaded as a PNG file, or refused.
#include <exception>
#include <vector>

#include "imaging/stream.h"
#include "png/pngobject.h"

// True when the input is a PNG file the codec takes.
inline bool LoadPng(TPNGObject& png, const std::uint8_t* data, std::size_t size) {
  try {
    TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
    png.LoadFromStream(in);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
