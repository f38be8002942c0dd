// Loading and saving movies for the subcommands, with the messages a person reads.
#pragma once

#include <string>

#include "editing/MovieCensus.h"
#include "foundation/BaseObj.h"
#include "foundation/ObjList.h"
#include "movie/Flash.h"

namespace lf::cli {

// A movie freed when the command ends.
struct MovieHandle {
  Flash* flash = NewObj<Flash>(nullptr);
  MovieHandle() = default;
  ~MovieHandle() { FreeObj(flash, nullptr); }
  MovieHandle(const MovieHandle&) = delete;
  MovieHandle& operator=(const MovieHandle&) = delete;
  Flash* operator->() const { return flash; }
  Flash& operator*() const { return *flash; }
};

// An entry list freed when the command ends.
struct List {
  ObjList* list = NewObj<ObjList>(nullptr);
  List() = default;
  ~List() { FreeObj(list, nullptr); }
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  int32_t Count() const { return list->Count(); }
  template <class T>
  T* At(int32_t no) const {
    return list->Get<T>(no);
  }
};

// Loads a movie; false, with the file and the reason on standard error, when it could not be
// read whole.
bool Load(Flash& flash, const std::string& file);
// The SWF version of a loaded movie.
uint8_t Version(const Flash& flash);

}  // namespace lf::cli
