// Cards at the rectangles of a grid model, scrolling when they are taller than the view. The model moves and
// fades them on its clock; each card is made once per key by `cardDelegate`, whose `card` property follows the row's map.
pragma ComponentBehavior: Bound
import QtQuick

Flickable {
    id: grid
    required property var model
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

    Repeater {
        model: grid.model
        delegate: Item {
            id: slot
            required property string key
            required property real cardX
            required property real cardY
            required property real cardWidth
            required property real cardHeight
            required property real cardOpacity
            required property bool leaving
            required property var card
            objectName: "gridCard_" + key
            x: grid.padLeft + cardX
            y: grid.padTop + cardY
            width: cardWidth
            height: cardHeight
            opacity: cardOpacity
            enabled: !leaving
            // The card follows its row's values; it is made once per key, with its values from the start: a card
            // made empty and filled after evaluated every binding twice. It fills the slot by anchors and takes a
            // new row map from the slot's handler: three bindings made in script per card cost more than the card's
            // own simple ones.
            property Item item: null
            onCardChanged: if (item) item.card = card
            Component.onCompleted: {
                if (!grid.cardDelegate)
                    return
                const made = grid.cardDelegate.createObject(slot, { card: slot.card })
                made.anchors.fill = slot
                item = made
            }
        }
    }
}
