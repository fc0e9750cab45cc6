// One wheel of the date-time sheet: 44 px items on a 220 px wheel, disabled items in text04, the selected one
// in primary01; it reports the centred index while scrolling and can be sent back to an item.
import QtQuick
import QtQuick.Controls
import Korvella.Design

Tumbler {
    id: column
    // The items are firstValue, firstValue + 1, ... (itemCount of them).
    property int firstValue: 0
    property int itemCount: 0
    // Changes whenever the selection does, so the item colours follow it.
    property int revision: 0
    property int selectedValue: 0
    property var isDisabled: function(v) { return false }
    property var labelBuilder: function(v) { return String(v) }
    signal selected(int index)

    width: 56
    height: 220
    visibleItemCount: 5
    wrap: false
    model: itemCount
    onCurrentIndexChanged: if (moving) selected(currentIndex)
    onMovingChanged: if (!moving) selected(currentIndex)

    // Back to an item: the wheel turns there (the selection is not touched).
    function bounceBackTo(index) { currentIndex = index }
    // To an item at once.
    function jumpTo(index) {
        currentIndex = index
        positionViewAtIndex(index, Tumbler.Center)
    }

    delegate: Text {
        required property int index
        readonly property int modelData: column.firstValue + index
        text: column.labelBuilder(modelData)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        height: 44
        font.pixelSize: 16
        color: column.revision >= 0 && column.isDisabled(modelData) ? Theme.tokens.colors.text04
             : modelData === column.selectedValue ? Theme.tokens.colors.primary01 : Theme.tokens.colors.text01
        opacity: 1.0 - Math.abs(Tumbler.displacement) / (column.visibleItemCount / 2) * 0.6
    }
}
