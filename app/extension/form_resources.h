// Turning a form's values into what is sent: picked local pictures are uploaded (all at once) and every
// picture value becomes its address.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/design/src/form_resource.h"
#include "business_layer/src/utils/small_utils.h"

namespace korvella::extension {

// Field key and value, in the form's order.
using FormValues = std::vector<std::pair<QString, QVariant>>;
// Uploads a local file into a folder and answers its address.
using FormUploader = std::function<QCoro::Task<QString>(QString file, bl::UploadPath path)>;

// The object-storage uploader.
FormUploader defaultFormUploader();

// The address a resource is sent as: uploaded for a local file, its own for a network one, empty for none.
QCoro::Task<QString> uploadFormResource(components::FormResourceValue value, bl::UploadPath path,
                                        FormUploader upload = {});

// Network pictures become their address and other values stay; local pictures are uploaded into the icon
// folder at the same time (`onUploadStarted` hears each key) and their keys follow, in the order the uploads
// end. The first failure ends the call; uploads already done stay, others go on.
QCoro::Task<FormValues> processFormResources(FormValues values, std::function<void(const QString& key)> onUploadStarted,
                                             FormUploader upload = {});

}  // namespace korvella::extension
