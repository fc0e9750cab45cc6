// An event's banner at 16:9: a picked local file wins over the address; no address shows the default banner.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: banner
    objectName: "eventBanner"
    property string address: ""
    property string localFile: ""
    readonly property var source: DialogHost.eventBanner(address, localFile)
    implicitHeight: width / 1.7777777777777777

    Image {
        objectName: "bannerFile"
        visible: banner.source.file.length > 0
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: visible ? "file:" + banner.source.file : ""
    }
    AppImage {
        objectName: "bannerImage"
        visible: banner.source.url.length > 0
        anchors.fill: parent
        url: visible ? banner.source.url : ""
    }
}
