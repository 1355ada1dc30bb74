#pragma once
// A record's fields listed by name beside the record, so that whatever walks
// the state (the state line, `expect`) reads the one list, and the compiler
// checks that the list holds every field:
//
//   struct SWORD {
//     int32_t x = 0;
//     ...
//     static constexpr auto Fields() {
//       return std::make_tuple(Field("x", &SWORD::x), ...);
//     }
//   };
//   static_assert(ListsEveryField<SWORD>(), "...");
//
// For a plain record (an aggregate) the check counts the fields that brace
// initialisation accepts; for a record with a base or members of its own
// (ENEMY, GAME) it lays the listed fields out as the compiler does and
// compares the size.
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace velmora {

template <typename Record, typename T>
struct FieldOf {
  const char* name;
  T Record::*member;
  using Type = T;
};

template <typename Record, typename T>
constexpr FieldOf<Record, T> Field(const char* name, T Record::*member) {
  return {name, member};
}

// Calls visit(name, value) for every listed field of `record`, in list order.
template <typename Record, typename Visitor>
void VisitFields(const Record& record, Visitor&& visit) {
  std::apply([&](const auto&... field) { (visit(field.name, record.*field.member), ...); },
             Record::Fields());
}

namespace fields_detail {

// Converts to any field type, so `T{Any{}, ...}` tells how many fields T has.
struct Any {
  template <typename U>
  constexpr operator U() const;  // only named in unevaluated contexts
};

template <typename T, typename Seq, typename = void>
struct Takes : std::false_type {};
template <typename T, size_t... I>
struct Takes<T, std::index_sequence<I...>, std::void_t<decltype(T{(void(I), Any{})...})>>
    : std::true_type {};

template <typename T, size_t N = 0>
constexpr size_t FieldCount() {
  if constexpr (Takes<T, std::make_index_sequence<N + 1>>::value) {
    return FieldCount<T, N + 1>();
  } else {
    return N;
  }
}

constexpr size_t RoundUp(size_t at, size_t align) { return (at + align - 1) / align * align; }

// The size of a record whose members are `types`, in this order, after
// `start` bytes of base, aligned to at least `align`.
template <typename... T>
constexpr size_t LaidOut(size_t start, size_t align) {
  size_t at = start;
  size_t widest = align;
  ((at = RoundUp(at, alignof(T)) + sizeof(T), widest = widest > alignof(T) ? widest : alignof(T)),
   ...);
  return RoundUp(at, widest);
}

template <typename Tuple>
struct ListedTypes;
template <typename... F>
struct ListedTypes<std::tuple<F...>> {
  // Brace initialisation fills an array field element by element.
  static constexpr size_t kSlots =
      (size_t{0} + ... + (std::is_array_v<typename F::Type> ? std::extent_v<typename F::Type> : 1));
  template <typename... Extra>
  static constexpr size_t Size(size_t start, size_t align) {
    return LaidOut<typename F::Type..., Extra...>(start, align);
  }
};

}  // namespace fields_detail

// A plain record: the list names as many fields as the record has.
template <typename Record>
constexpr bool ListsEveryField() {
  static_assert(std::is_aggregate_v<Record>, "a record with a base: use LaidOutAsListed");
  return fields_detail::FieldCount<Record>() ==
         fields_detail::ListedTypes<decltype(Record::Fields())>::kSlots;
}

// A record with a base of `baseSize` bytes (and members `Unlisted` that are
// not state, after the listed ones): laid out from the list, it has the
// record's size.
template <typename Record, typename... Unlisted>
constexpr bool LaidOutAsListed(size_t baseSize) {
  using Listed = fields_detail::ListedTypes<decltype(Record::Fields())>;
  return Listed::template Size<Unlisted...>(baseSize, baseSize > 0 ? alignof(Record) : 1) ==
         sizeof(Record);
}

}  // namespace velmora
