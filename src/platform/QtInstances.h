#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <type_traits>
#include <utility>

// The code of the containers of Qt's value types that most files fill is
// compiled once, in the base library (QtInstances.cpp), instead of in every
// file that uses it: unoptimised, each batch of files would otherwise compile
// and emit its own copy. Optimised builds still inline what pays.
// Every precompiled header starts with this file, so no file instantiates
// these itself before seeing that it need not.

// A library's own records name their lists the same way, right after their
// definition, with their library's Extern below: `extern` everywhere but in
// the one file of that library that defines CVAIR_<LIBRARY>_INSTANCES before
// its includes (records/RecordInstances.cpp, links/family/FamilyInstances.cpp,
// ui/kit/WidgetInstances.cpp). That file compiles on its own, outside the
// batches and without a precompiled header: GCC 12 leaves out the constexpr
// members that a file used between an explicit instantiation's declaration
// and its definition, and the files relying on the declaration call them when
// unoptimised. There the header's line is the definition, before any use.
#ifdef CVAIR_BASE_INSTANCES
#define CVAIR_BASE_EXTERN
#else
#define CVAIR_BASE_EXTERN extern
#endif
#ifdef CVAIR_FAMILIES_INSTANCES
#define CVAIR_FAMILIES_EXTERN
#else
#define CVAIR_FAMILIES_EXTERN extern
#endif
#ifdef CVAIR_UI_INSTANCES
#define CVAIR_UI_EXTERN
#else
#define CVAIR_UI_EXTERN extern
#endif

// The array behind a QList<T>, a QString (char16_t) or a QByteArray (char);
// `Ops` is the operations class Qt picks for T (QArrayOpsSelector).
#define CVAIR_QT_ARRAY_INSTANCES(Extern, Ops, ...)                                                           \
    static_assert(                                                                                           \
        std::is_same_v<QtPrivate::QArrayOpsSelector<__VA_ARGS__>::Type, QtPrivate::Ops<__VA_ARGS__>>,        \
        "Qt picks other operations for this type");                                                          \
    Extern template struct QTypedArrayData<__VA_ARGS__>;                                                     \
    Extern template struct QArrayDataPointer<__VA_ARGS__>;                                                   \
    Extern template struct QtPrivate::Ops<__VA_ARGS__>;                                                      \
    Extern template struct QtPrivate::QCommonArrayOps<__VA_ARGS__>;                                          \
    Extern template struct QArrayDataOps<__VA_ARGS__>

#define CVAIR_QT_POD_LIST_INSTANCES(Extern, ...)                                                             \
    CVAIR_QT_ARRAY_INSTANCES(Extern, QPodArrayOps, __VA_ARGS__);                                             \
    Extern template class QList<__VA_ARGS__>

// A type that is neither trivial nor relocatable, such as a record holding
// an optional or a variant.
#define CVAIR_QT_GENERIC_LIST_INSTANCES(Extern, ...)                                                         \
    CVAIR_QT_ARRAY_INSTANCES(Extern, QGenericArrayOps, __VA_ARGS__);                                         \
    Extern template class QList<__VA_ARGS__>

#define CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, ...)                                                         \
    CVAIR_QT_ARRAY_INSTANCES(Extern, QMovableArrayOps, __VA_ARGS__);                                         \
    Extern template struct QtPrivate::QGenericArrayOps<__VA_ARGS__>;                                         \
    Extern template class QList<__VA_ARGS__>

#define CVAIR_QT_HASH_DATA_INSTANCES(Extern, Key, Value)                                                     \
    Extern template struct QHashPrivate::Node<Key, Value>;                                                   \
    Extern template struct QHashPrivate::Span<QHashPrivate::Node<Key, Value>>;                               \
    Extern template struct QHashPrivate::Data<QHashPrivate::Node<Key, Value>>

#define CVAIR_QT_HASH_INSTANCES(Extern, Key, Value)                                                          \
    CVAIR_QT_HASH_DATA_INSTANCES(Extern, Key, Value);                                                        \
    Extern template class QHash<Key, Value>

// A set's own hash has members that need a value (QHash::value), so only the
// set is instantiated whole.
#define CVAIR_QT_SET_INSTANCES(Extern, Key)                                                                  \
    CVAIR_QT_HASH_DATA_INSTANCES(Extern, Key, QHashDummyValue);                                              \
    Extern template class QSet<Key>

#define CVAIR_QT_INSTANCES(Extern)                                                                           \
    CVAIR_QT_ARRAY_INSTANCES(Extern, QPodArrayOps, char16_t);                                                \
    CVAIR_QT_ARRAY_INSTANCES(Extern, QPodArrayOps, char);                                                    \
    CVAIR_QT_POD_LIST_INSTANCES(Extern, int);                                                                \
    CVAIR_QT_POD_LIST_INSTANCES(Extern, qint64);                                                             \
    CVAIR_QT_POD_LIST_INSTANCES(Extern, double);                                                             \
    CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, QString);                                                        \
    CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, QByteArray);                                                     \
    CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, QVariant);                                                       \
    CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, QList<QString>);                                                 \
    CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, QList<QVariant>);                                                \
    CVAIR_QT_MOVABLE_LIST_INSTANCES(Extern, std::pair<QString, qint64>);                                     \
    CVAIR_QT_SET_INSTANCES(Extern, QString);                                                                 \
    CVAIR_QT_SET_INSTANCES(Extern, qint64);                                                                  \
    CVAIR_QT_SET_INSTANCES(Extern, int);                                                                     \
    CVAIR_QT_HASH_INSTANCES(Extern, QString, QString);                                                       \
    CVAIR_QT_HASH_INSTANCES(Extern, QString, QVariant)

CVAIR_QT_INSTANCES(extern);
