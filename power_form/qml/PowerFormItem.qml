// A form item: the caller's control, and below it the error line while the form holds an error for the name
// (never with hideErrors). The line is the item's errorBuilder, else PowerFormConfig.globalErrorBuilder, else
// the plain red text; each builder gets the text in its `error` property.
import QtQuick
import Korvella.PowerForm

PowerFormItemState {
    id: formItem
    default property alias content: body.data

    implicitWidth: Math.max(body.childrenRect.width, errorLine.item ? errorLine.item.implicitWidth : 0)
    implicitHeight: body.height + (errorLine.item ? errorLine.item.height : 0)

    Item {
        id: body
        width: formItem.width
        height: childrenRect.height
    }
    Loader {
        id: errorLine
        objectName: "formHelperError"
        y: body.height
        width: formItem.width
        active: formItem.showError
        sourceComponent: formItem.errorBuilder ? formItem.errorBuilder
                       : PowerFormConfig.globalErrorBuilder ? PowerFormConfig.globalErrorBuilder
                       : defaultErrorWidget
        onLoaded: {
            if (item.error !== undefined)
                item.error = Qt.binding(function() { return formItem.error })
            if (item.width !== undefined)
                item.width = Qt.binding(function() { return errorLine.width })
        }
    }
    Component {
        id: defaultErrorWidget
        Text {
            property string error
            text: error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "#FFF44336"
        }
    }
}
