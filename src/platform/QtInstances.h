#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>

// The code of the containers of Qt's value types that most files fill is
// compiled once, in the base library (QtInstances.cpp), instead of in every
// file that uses it: unoptimised, each batch of files would otherwise compile
// and emit its own copy. Optimised builds still inline what pays.
// Every precompiled header starts with this file, so no file instantiates
// these itself before seeing that it need not.

// The array behind a QList<T>, a QString (char16_t) or a QByteArray (char);
// `Ops` is the operations class Qt picks for T (QArrayOpsSelector).
#define CVAIR_QT_ARRAY_INSTANCES(Extern, Ops, ...)                                                           \
    Extern template struct QTypedArrayData<__VA_ARGS__>;                                                     \
    Extern template struct QArrayDataPointer<__VA_ARGS__>;                                                   \
    Extern template struct QtPrivate::Ops<__VA_ARGS__>;                                                      \
    Extern template struct QtPrivate::QCommonArrayOps<__VA_ARGS__>;                                          \
    Extern template struct QArrayDataOps<__VA_ARGS__>

#define CVAIR_QT_POD_LIST_INSTANCES(Extern, ...)                                                             \
    CVAIR_QT_ARRAY_INSTANCES(Extern, QPodArrayOps, __VA_ARGS__);                                             \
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
    CVAIR_QT_SET_INSTANCES(Extern, QString);                                                                 \
    CVAIR_QT_SET_INSTANCES(Extern, qint64);                                                                  \
    CVAIR_QT_SET_INSTANCES(Extern, int);                                                                     \
    CVAIR_QT_HASH_INSTANCES(Extern, QString, QString);                                                       \
    CVAIR_QT_HASH_INSTANCES(Extern, QString, QVariant)

CVAIR_QT_INSTANCES(extern);
