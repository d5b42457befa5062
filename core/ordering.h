// Ordering of the register by full name: a bidirectional exchange sort that relinks the chain.
#pragma once

#include <compare>
#include <tuple>

#include "core/register.h"

namespace reg {

// Full-name order: surname, then first name, then patronymic, each by unsigned CP866 bytes with
// a proper prefix first. Cannot fail.
template <class Record>
std::strong_ordering CompareFullName(const Record& a, const Record& b) {
  return std::tuple(a.fam.view(), a.name.view(), a.fanem.view()) <=>
         std::tuple(b.fam.view(), b.name.view(), b.fanem.view());
}

// Swaps a record with its successor in the chain; the record ends one place nearer `cut`.
// Precondition: a has a successor. Cannot fail.
template <class Record>
void ExchangeForward(Register<Record>& r, Record* a) {
  Record* b = a->next;
  Record* tmp;
  if (a == r.first) {
    r.first = b;
  } else {
    a->prev->next = b;
  }
  if (b == r.cut) {
    r.cut = a;
    tmp = nullptr;
  } else {
    b->next->prev = a;
    tmp = b->next;
  }
  b->next = a;
  b->prev = a->prev;
  a->prev = b;
  a->next = tmp;
}

// Swaps a record with its predecessor in the chain; the record ends one place nearer `first`.
// Precondition: b has a predecessor. Cannot fail.
template <class Record>
void ExchangeBackward(Register<Record>& r, Record* b) {
  ExchangeForward(r, b->prev);
}

// Sorts a non-empty register in ascending order of compare (full name unless told otherwise),
// in place; records that compare equal keep their order. Allocates nothing; the comparisons grow
// with the square of the size. Cannot fail.
template <class Record, auto compare = CompareFullName<Record>>
void Order(Register<Record>& r) {
  int m = 1;
  while (m == 1) {
    // Forward pass: the largest key met so far travels towards cut.
    r.temp = r.first;
    while (r.temp->next != nullptr) {
      // Strictly greater, as strictly less in the backward pass: records with equal keys are
      // never exchanged, so they keep their order.
      if (compare(*r.temp, *r.temp->next) > 0) {
        ExchangeForward(r, r.temp);
      } else {
        r.temp = r.temp->next;
      }
    }
    // Only the backward pass decides whether another double pass is needed.
    m = 0;
    r.temp = r.cut;
    while (r.temp->prev != nullptr) {
      if (compare(*r.temp, *r.temp->prev) < 0) {
        ExchangeBackward(r, r.temp);
        m = 1;
      } else {
        r.temp = r.temp->prev;
      }
    }
  }
}

}  // namespace reg
