// The GeneralDialog frame a dialog route holds its screen in: the route's width (or standard width type),
// maximum height, padding, close button, clipping, background and title.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: frame
    objectName: "routeDialogFrame"
    // width, widthType, maxHeight, padding {left, top, right, bottom}, closeButton, clip, background, titleKey
    property var settings: ({})
    property Component content: null
    signal closeRequested()

    readonly property real frameWidth: settings.widthType ? DialogHost.dialogWidth(settings.widthType)
                                                          : (settings.width || 0)
    readonly property var maxHeight: settings.maxHeight === undefined || settings.maxHeight === null
                                     ? null : settings.maxHeight
    readonly property var padding: settings.padding || ({ left: 0, top: 0, right: 0, bottom: 0 })

    implicitWidth: frameWidth
    implicitHeight: dialog.implicitHeight

    GeneralDialog {
        id: dialog
        anchors.fill: parent
        cardWidth: frame.frameWidth
        maxHeight: frame.maxHeight
        padding: frame.padding
        showDialogClose: frame.settings.closeButton === true
        clipBehavior: frame.settings.clip || "none"
        dialogBgColor: frame.settings.background ? Theme.tokens.colors[frame.settings.background] : undefined
        title: frame.settings.titleKey ? { title: Tr[frame.settings.titleKey] } : null
        onClose: function() { frame.closeRequested() }
        child: Component {
            Item {
                objectName: "routeDialogFrameContent"
                implicitWidth: frame.frameWidth - frame.padding.left - frame.padding.right
                // A screen without a height of its own (the placeholder) takes the frame's full height.
                implicitHeight: inner.item && inner.item.implicitHeight > 0 ? inner.item.implicitHeight
                                : (frame.maxHeight !== null ? frame.maxHeight : 600)
                Loader {
                    id: inner
                    anchors.fill: parent
                    sourceComponent: frame.content
                }
            }
        }
    }
}
