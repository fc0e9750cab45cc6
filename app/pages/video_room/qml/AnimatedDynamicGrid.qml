// Cards at the rectangles of a grid model, scrolling when they are taller than the view. The model moves and
// fades them on its clock; each card is made once per key by `cardDelegate`, whose `card` property follows the row's map.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.VideoRoom

Flickable {
    id: grid
    required property AnimatedDynamicGridModel model
    property Component cardDelegate
    property real padLeft: 0
    property real padTop: 0
    property real padRight: 0
    property real padBottom: 0
    readonly property real areaWidth: width - padLeft - padRight
    readonly property real areaHeight: height - padTop - padBottom
    contentWidth: width
    contentHeight: model.contentHeight + padTop + padBottom
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    // Places, fades and enables each card's slot itself: a delegate per card with its own bindings for these cost
    // more than the cards' content.
    GridCardHost {
        model: grid.model
        cardDelegate: grid.cardDelegate
        padLeft: grid.padLeft
        padTop: grid.padTop
    }
}
