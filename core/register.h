// The register: a doubly linked chain of records from `first` to `cut`, in either record layout.
#pragma once

#include <string_view>

namespace reg {

template <class Record>
struct Register {
  Record* first = nullptr;  // the first record; none when the register is empty
  Record* cut = nullptr;    // the last record; meaningful only while first is not none
  Record* temp = nullptr;   // the working record: the one being added, searched, listed or sorted
};

// Empties the register without releasing anything. Cannot fail.
template <class Record>
void Reset(Register<Record>& r) {
  r.first = r.cut = r.temp = nullptr;
}

// Links a filled record at the end of the chain; the register owns it from now on. Cannot fail.
template <class Record>
void Append(Register<Record>& r, Record* rec) {
  rec->next = nullptr;
  if (r.first == nullptr) {
    rec->prev = nullptr;
    r.first = rec;
  } else {
    rec->prev = r.cut;
    r.cut->next = rec;
  }
  r.cut = rec;
}

// The first record in chain order whose full name equals the given one byte for byte, or none;
// leaves it in temp. Cannot fail.
template <class Record>
Record* Find(Register<Record>& r, std::string_view fam, std::string_view name,
             std::string_view fanem) {
  r.temp = r.first;
  while (r.temp != nullptr && !(r.temp->fam.view() == fam && r.temp->name.view() == name &&
                                r.temp->fanem.view() == fanem)) {
    r.temp = r.temp->next;
  }
  return r.temp;
}

// Removes a record of the register from the chain and releases its storage. Cannot fail.
template <class Record>
void Unlink(Register<Record>& r, Record* rec) {
  if (r.first == r.cut) {
    r.first = nullptr;
  } else if (rec->prev == nullptr) {
    rec->next->prev = nullptr;
    r.first = rec->next;
  } else if (rec->next == nullptr) {
    rec->prev->next = nullptr;
    r.cut = rec->prev;
  } else {
    rec->prev->next = rec->next;
    rec->next->prev = rec->prev;
  }
  delete rec;
}

// Releases every record and empties the register, for an owner that outlives the chain.
// Cannot fail.
template <class Record>
void Clear(Register<Record>& r) {
  while (r.first != nullptr) {
    Record* next = r.first->next;
    delete r.first;
    r.first = next;
  }
  Reset(r);
}

}  // namespace reg
