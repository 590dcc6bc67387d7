#pragma once
// The growable pointer array (the registry of chunk classes) and the owning chunk list.
#include <cstddef>
#include <memory>
#include <vector>

#include "png/chunk.h"

class TPNGObject;
class TChunk;
struct TChunkClassInfo;
using TChunkClass = const TChunkClassInfo*;

class TPNGPointerList {
 public:
  explicit TPNGPointerList(TPNGObject* owner) : owner_(owner) {}
  virtual ~TPNGPointerList() = default;
  TPNGPointerList(const TPNGPointerList&) = delete;
  TPNGPointerList& operator=(const TPNGPointerList&) = delete;

  void Add(void* p) { items_.push_back(p); }
  // Does nothing when position is at or beyond the end.
  void Insert(void* p, std::size_t position);
  // Removes the last element equal to p; returns p, or null when it is not there.
  void* Remove(void* p);
  void* GetItem(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  void SetItem(std::size_t index, void* p) {
    if (index < items_.size()) items_[index] = p;
  }
  // New slots hold null until set.
  void SetSize(std::size_t n) { items_.resize(n, nullptr); }
  std::size_t Count() const { return items_.size(); }
  TPNGObject* Owner() const { return owner_; }

 private:
  TPNGObject* owner_;
  std::vector<void*> items_;
};

// The chunks of one image in file order. The list owns its chunks: a chunk lives exactly as
// long as its place in the list.
class TPNGList {
 public:
  explicit TPNGList(TPNGObject* owner) : owner_(owner) {}
  TPNGList(const TPNGList&) = delete;
  TPNGList& operator=(const TPNGList&) = delete;

  std::size_t Count() const { return items_.size(); }
  TChunk* Item(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
  }
  TPNGObject* Owner() const { return owner_; }
  // The first chunk of the class or of a class derived from it.
  TChunk* ItemFromClass(TChunkClass chunkClass) const;
  template <class T>
  T* ItemFromClass() const {
    return static_cast<T*>(ItemFromClass(&T::ClassInfo));
  }
  // Destroys the chunk when it is in the list.
  void RemoveChunk(TChunk* chunk);
  // Creates a chunk of the class and places it by the rules of an image being edited.
  TChunk* Add(TChunkClass chunkClass);
  template <class T>
  T* Add() {
    return static_cast<T*>(Add(&T::ClassInfo));
  }
  // Creates a chunk of the class and puts it last, with none of Add's rules: for building a
  // whole image in file order.
  template <class T>
  T* Append() {
    return static_cast<T*>(Append(std::make_unique<T>(*Owner())));
  }
  // Puts a chunk made elsewhere (by the loading loop) last; the list takes it over.
  TChunk* Append(std::unique_ptr<TChunk> chunk);
  // Destroys every chunk and empties the list.
  void Clear() { items_.clear(); }

 private:
  std::size_t IndexOfClass(TChunkClass chunkClass) const;

  TPNGObject* owner_;
  std::vector<std::unique_ptr<TChunk>> items_;
};
